/*
 * Finds a control in another process by walking the child windows under a root: each window's
 * FormsName property holds a global atom whose text is its name, and the walk ends at the first
 * match.
 */
#include "demo_process.h"

DemoProcess::DemoProcess(const std::string& arguments) : ProgramProcess(ProgramPath("pathdemo.exe"), {}, arguments) {}

namespace {

struct sNameQuery {
    const char* name;
    HWND found;
};

BOOL CALLBACK FindNamed(HWND window, LPARAM param)
{
    auto& query = *reinterpret_cast<sNameQuery*>(param);
    if (NameOf(window) == query.name) {
        query.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::string NameOf(HWND window)
{
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"FormsName")));
    char name[256] = {};
    // A window without the property gives atom 0, hence an empty name.
    if (!atom || !GlobalGetAtomNameA(atom, name, sizeof name))
        return {};
    return name;
}

HWND Named(HWND root, const char* name)
{
    sNameQuery query{name, nullptr};
    EnumChildWindows(root, FindNamed, reinterpret_cast<LPARAM>(&query));
    return query.found;
}
