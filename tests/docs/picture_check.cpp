// Checks a picture an example saved: picture_check FILE WIDTH HEIGHT reads
// it with the platform's imaging component and succeeds when it has that
// size and some ink on its white ground. Prints what it found.
#include "support/image_reader.h"

#include <cstdio>
#include <cstdlib>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4) {
        std::printf("usage: picture_check FILE WIDTH HEIGHT\n");
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 2;
    DecodedImage image;
    const HRESULT hr = ReadImage(argv[1], &image);
    int status = 1;
    if (FAILED(hr)) {
        std::printf("picture not read: 0x%08lx\n", static_cast<unsigned long>(hr));
    } else {
        const std::size_t ink = image.InkCount();
        std::printf("picture %u x %u, %zu pixels of ink\n", image.width, image.height, ink);
        const bool sized = image.width == static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10)) &&
                           image.height == static_cast<UINT>(std::wcstoul(argv[3], nullptr, 10));
        status = sized && ink > 0 ? 0 : 1;
    }
    CoUninitialize();
    return status;
}
