// formpath: one form that draws with rwlib100's circle call, linked through
// the import table.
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
