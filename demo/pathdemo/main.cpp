// pathdemo: the full demonstration of rwlib100's component interfaces. The
// first command-line argument names the library file ("rwlib100.dll" when
// there is none), or "OCX" for the registered class.
#include "mBigTest.h"

#include "forms/application.h"

#include <objbase.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The registered class needs COM on this thread; GetServer does not mind.
    const HRESULT com = CoInitialize(nullptr);
    try {
        forms::Application.SetTitle("Vellumark Library: Demo");
        forms::Application.CreateForm(Frm_mBigTest);
        forms::Application.Run();
    } catch (...) {
        forms::Application.HandleException();
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return 0;
}
