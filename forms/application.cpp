/*
 * Runs the program's message loop and owns its forms. Each message taken from the queue is first
 * offered to the form it belongs to, for key preview and dialog keys, and is dispatched normally
 * only if the form leaves it. Exceptions end up in a message box, and the forms are destroyed when
 * the loop ends or, at the latest, with the application object.
 */
#include "forms/application.h"

#include "forms/exception.h"

#include <commctrl.h>

namespace forms {

TApplication Application;

namespace {

std::string ExecutableBaseName()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::string name = Narrow(path);
    // The folder goes first, so that a dot in a folder name is not taken for the extension:
    // "C:\my.dir\demo.exe" becomes "demo.exe", then "demo".
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

TApplication::TApplication() : title_(ExecutableBaseName())
{
    // The common controls the form layer's controls are made of.
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
}

TApplication::~TApplication()
{
    DestroyForms();
}

void TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error, so the comparison with 0 ends the loop
    // in both cases.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (FormTookMessage(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DestroyForms();
}

bool TApplication::FormTookMessage(MSG& message)
{
    if (!message.hwnd)
        return false;
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    auto* form = dynamic_cast<TForm*>(TControl::FromHandle(root));
    if (!form)
        return false;
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        try {
            if (form->PreviewKeyDown(message.wParam))
                return true;
        } catch (...) {
            Application.HandleException();
            // The key counts as taken even though its handler threw, so it does not go on to the
            // control as well.
            return true;
        }
    }
    // IsDialogMessageW translates and dispatches what it handles, so Run must not dispatch that
    // message again.
    return IsDialogMessageW(root, &message) != FALSE;
}

bool TApplication::HelpCommand(UINT command, ULONG_PTR data)
{
    if (helpFile_.empty())
        return false;
    HWND owner = mainForm_ ? mainForm_->Handle() : nullptr;
    return WinHelpW(owner, Widen(helpFile_).c_str(), command, data) != FALSE;
}

void TApplication::Terminate()
{
    PostQuitMessage(0);
}

void TApplication::HandleException() noexcept
{
    try {
        // Rethrowing recovers the type of the current exception; with none being handled, this
        // would end the program through std::terminate.
        throw;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(Exception("Unknown exception"));
    }
}

void TApplication::ShowException(const std::exception& error) noexcept
{
    MessageBoxW(GetActiveWindow(), Widen(error.what()).c_str(), Widen(title_).c_str(), MB_OK | MB_ICONSTOP);
}

void TApplication::DestroyForms()
{
    // The main form goes without ending a loop that has already ended.
    mainForm_ = nullptr;
    // Removes the newest form first, so forms go in the reverse order of their creation.
    while (!forms_.empty())
        forms_.pop_back();
}

} // namespace forms
