/*
 * Turns a 32-bit picture in memory into a PNG or BMP file through the Windows Imaging Component.
 * The caller first gets the format from the file name with ImageFormatOf, then calls
 * SaveImageFile, which runs Encode and cleans up after it. Encode reports through why and created
 * how far it got, and the cleanup depends on both.
 */
#include "com/image_file.h"

#include "com/boundary.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <cwctype>
#include <vector>

using Microsoft::WRL::ComPtr;

bool ImageFormatOf(const std::wstring& fileName, eImageFormat* format)
{
    const size_t dot = fileName.rfind(L'.');
    if (dot == std::wstring::npos)
        return false;
    // Starts at the last dot, so "a.b.PNG" gives "png", while a dot in a folder name, as in
    // "x.png\y", gives "png\y" and is refused.
    std::wstring extension = fileName.substr(dot + 1);
    for (wchar_t& c : extension)
        c = static_cast<wchar_t>(std::towlower(c));
    if (extension == L"png")
        *format = eImageFormat::Png;
    else if (extension == L"bmp")
        *format = eImageFormat::Bmp;
    else
        return false;
    return true;
}

namespace {

// Every interface goes before it returns, so the file is closed then.
HRESULT Encode(const std::wstring& fileName, eImageFormat format, const BYTE* pixels, UINT width, UINT height,
               UINT stride, const wchar_t** why, bool* created)
{
    ComPtr<IWICImagingFactory> factory;
    HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(factory.GetAddressOf()));
    if (FAILED(hr)) {
        *why = L"the imaging component (windowscodecs) is not available";
        return hr;
    }
    ComPtr<IWICStream> stream;
    hr = factory->CreateStream(&stream);
    if (SUCCEEDED(hr))
        hr = stream->InitializeFromFilename(fileName.c_str(), GENERIC_WRITE);
    if (FAILED(hr)) {
        *why = L"the image file cannot be created";
        return hr;
    }
    *created = true;
    *why = L"the imaging component failed to encode the picture";
    ComPtr<IWICBitmapEncoder> encoder;
    hr = factory->CreateEncoder(format == eImageFormat::Png ? GUID_ContainerFormatPng : GUID_ContainerFormatBmp,
                                nullptr, &encoder);
    if (SUCCEEDED(hr))
        hr = encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache);
    ComPtr<IWICBitmapFrameEncode> frame;
    if (SUCCEEDED(hr))
        hr = encoder->CreateNewFrame(&frame, nullptr);
    if (SUCCEEDED(hr))
        hr = frame->Initialize(nullptr);
    if (SUCCEEDED(hr))
        hr = frame->SetSize(width, height);
    WICPixelFormatGUID pixelFormat = GUID_WICPixelFormat24bppBGR;
    if (SUCCEEDED(hr))
        hr = frame->SetPixelFormat(&pixelFormat);
    // SetPixelFormat may answer with the nearest format the encoder supports; rows packed as
    // 24-bit BGR would then be misread, so any substitute is an error.
    if (SUCCEEDED(hr) && pixelFormat != GUID_WICPixelFormat24bppBGR)
        hr = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    if (FAILED(hr))
        return hr;
    // 24-bit rows, padded to four bytes as bitmaps keep them.
    const UINT rowBytes = (width * 3 + 3) & ~3u;
    // A width of 5 needs 15 bytes and gets (15 + 3) & ~3 = 16; the spare byte keeps the vector's
    // zero.
    std::vector<BYTE> row(rowBytes);
    for (UINT y = 0; y < height && SUCCEEDED(hr); ++y) {
        const BYTE* source = pixels + static_cast<size_t>(y) * stride;
        for (UINT x = 0; x < width; ++x) {
            row[x * 3 + 0] = source[x * 4 + 0];
            row[x * 3 + 1] = source[x * 4 + 1];
            row[x * 3 + 2] = source[x * 4 + 2];
        }
        hr = frame->WritePixels(1, rowBytes, rowBytes, row.data());
    }
    if (SUCCEEDED(hr))
        hr = frame->Commit();
    // The frame has to be committed before the encoder, which then completes the file.
    if (SUCCEEDED(hr))
        hr = encoder->Commit();
    return hr;
}

} // namespace

HRESULT SaveImageFile(const std::wstring& fileName, eImageFormat format, const BYTE* pixels, UINT width, UINT height,
                      UINT stride, const wchar_t** why) noexcept
{
    *why = L"";
    bool created = false;
    const HRESULT hr =
        ComBoundary([&] { return Encode(fileName, format, pixels, width, height, stride, why, &created); });
    if (hr == E_OUTOFMEMORY)
        *why = L"out of memory while saving the image";
    // Deletes only what this call managed to open: if opening failed, a file already under that
    // name is left alone. Encode has released the stream by now, so the deletion is not blocked by
    // it.
    if (FAILED(hr) && created)
        DeleteFileW(fileName.c_str());
    return hr;
}
