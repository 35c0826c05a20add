// The exception of a failed assertion. Its message is the text followed by
// the source position: "%s (%s, line %d)".
#pragma once

#include "forms/exception.h"

#include <string>

namespace forms {

class EAssertionFailed : public Exception {
public:
    EAssertionFailed(const std::string& text, const char* sourceFile, int line);
};

} // namespace forms

// Raises EAssertionFailed with `text` and this source position unless
// `condition` holds.
#define FORMS_ASSERT(condition, text)                                                                                  \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            throw ::forms::EAssertionFailed((text), __FILE__, __LINE__);                                               \
    } while (false)
