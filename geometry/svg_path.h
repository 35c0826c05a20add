// SVG path data (M L H V C S Q T A Z, absolute and relative) read into an
// sPath. Free of Windows headers.
#pragma once

#include <cstddef>

#include "geometry/path.h"

enum class eSvgPathError {
    Ok,
    ExpectedCommand, // a character that starts no command where one must stand
    ExpectedNumber,  // a command's argument missing or malformed
    ExpectedFlag,    // an arc flag other than 0 or 1
    MissingMoveTo,   // the data does not begin with M or m
    OutOfRange       // a number or coordinate beyond PathCoordLimit, or not finite
};

struct sSvgPathResult {
    eSvgPathError error = eSvgPathError::Ok;
    std::size_t offset = 0; // of the bad token's first character (0 when Ok)
};

// Parses length characters of ASCII path data into path, replacing what it
// held. Data of only white space is a valid, empty path. On an error, path is
// left empty and the result names the error and the offset where it lies.
// Relative commands after Z start from the closed subpath's start. An
// allocation failure throws std::bad_alloc and leaves path empty.
sSvgPathResult ParseSvgPath(const char* text, std::size_t length, sPath& path);
