#include "demo_process.h"

DemoProcess::DemoProcess(const std::string& arguments)
    : SampleProcess(BinaryDir() + "\\pathdemo.exe", {}, arguments)
{
}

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

BOOL CALLBACK CollectStatic(HWND child, LPARAM param)
{
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    const std::string text = WindowText(child);
    auto& found = *reinterpret_cast<std::string*>(param);
    if (lstrcmpiA(className, "Static") == 0 && !text.empty() && found.empty())
        found = text;
    return TRUE;
}

} // namespace

std::string NameOf(HWND window)
{
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"FormsName")));
    char name[256] = {};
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

std::string BoxText(HWND box)
{
    std::string text;
    EnumChildWindows(box, CollectStatic, reinterpret_cast<LPARAM>(&text));
    return text;
}
