// Raised by pictures for what they cannot be or become: a file that is not a
// picture of their kind, a pixel format they do not have.
#pragma once

#include "forms/exception.h"

namespace forms {

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

} // namespace forms
