#include "forms/assertion_failed.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace forms {

namespace {

// Only the file's own name: the folder it was compiled in means nothing to
// whoever reads the box.
const char* BaseName(const char* path)
{
    if (!path)
        return "";
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    return name;
}

std::string Format(const std::string& text, const char* sourceFile, int line)
{
    const char* file = BaseName(sourceFile);
    const int length = std::snprintf(nullptr, 0, "%s (%s, line %d)", text.c_str(), file, line);
    if (length < 0)
        return text;
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), "%s (%s, line %d)", text.c_str(), file, line);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

} // namespace

EAssertionFailed::EAssertionFailed(const std::string& text, const char* sourceFile, int line)
    : Exception(Format(text, sourceFile, line))
{
}

} // namespace forms
