// Pictures saved to files through the platform's imaging component: PNG or
// BMP, chosen by the file name's extension.
#pragma once

#include <windows.h>

#include <string>

enum class eImageFormat { Png, Bmp };

// The format a file name asks for by its extension (.png or .bmp, any case);
// false for any other.
bool ImageFormatOf(const std::wstring& fileName, eImageFormat* format);

// Writes a top-down 32-bit BGRX picture (stride bytes a row) as 24-bit
// colour. On failure, *why says what failed and no partial file is left.
// COM must be initialised on the calling thread.
HRESULT SaveImageFile(const std::wstring& fileName, eImageFormat format, const BYTE* pixels, UINT width, UINT height,
                      UINT stride, const wchar_t** why) noexcept;
