#include "forms/application.h"

#include "forms/exception.h"

namespace forms {

TApplication Application;

namespace {

std::string ExecutableBaseName()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name = path;
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

TApplication::TApplication() : title_(ExecutableBaseName()) {}

TApplication::~TApplication()
{
    DestroyForms();
}

void TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    DestroyForms();
}

void TApplication::Terminate()
{
    PostQuitMessage(0);
}

void TApplication::HandleException() noexcept
{
    try {
        throw;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(Exception("Unknown exception"));
    }
}

void TApplication::ShowException(const std::exception& error) noexcept
{
    MessageBoxA(GetActiveWindow(), error.what(), title_.c_str(), MB_OK | MB_ICONSTOP);
}

void TApplication::DestroyForms()
{
    // The main form goes without ending a loop that has already ended.
    mainForm_ = nullptr;
    while (!forms_.empty())
        forms_.pop_back();
}

} // namespace forms
