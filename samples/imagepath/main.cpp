// imagepath: one form with an image, drawn once through rwlib100 loaded at
// run time (RW_API); the import library is not linked.
#include "form2.h"

#include "forms/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try {
        forms::Application.CreateForm(Form2);
        forms::Application.Run();
    } catch (...) {
        forms::Application.HandleException();
    }
    return 0;
}
