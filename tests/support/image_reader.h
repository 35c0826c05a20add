// Reads a picture file (PNG, BMP, any format the platform's imaging component
// decodes) into 32-bit BGRA pixels, for tests of the pictures the library
// saves. COM must be initialised on the calling thread.
#pragma once

#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
    UINT width = 0;
    UINT height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB, top-down
    // Pixels that are not white.
    std::size_t InkCount() const
    {
        std::size_t count = 0;
        for (uint32_t p : pixels)
            count += (p & 0xFFFFFF) != 0xFFFFFF;
        return count;
    }
};

// S_OK with the picture, or the failure of the step that failed.
inline HRESULT ReadImage(const std::wstring& file, DecodedImage* image)
{
    using Microsoft::WRL::ComPtr;
    ComPtr<IWICImagingFactory> factory;
    HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(factory.GetAddressOf()));
    ComPtr<IWICBitmapDecoder> decoder;
    if (SUCCEEDED(hr))
        hr = factory->CreateDecoderFromFilename(file.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                &decoder);
    ComPtr<IWICBitmapFrameDecode> frame;
    if (SUCCEEDED(hr))
        hr = decoder->GetFrame(0, &frame);
    ComPtr<IWICFormatConverter> converter;
    if (SUCCEEDED(hr))
        hr = factory->CreateFormatConverter(&converter);
    if (SUCCEEDED(hr))
        hr = converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom);
    if (SUCCEEDED(hr))
        hr = converter->GetSize(&image->width, &image->height);
    if (SUCCEEDED(hr)) {
        image->pixels.assign(static_cast<size_t>(image->width) * image->height, 0);
        hr = converter->CopyPixels(nullptr, image->width * 4, static_cast<UINT>(image->pixels.size() * 4),
                                   reinterpret_cast<BYTE*>(image->pixels.data()));
    }
    return hr;
}
