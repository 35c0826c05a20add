/*
 * Reads window texts by sending WM_GETTEXT with a time limit, so a hung window does not block the
 * test for good, and collects those of child windows through an enumeration callback.
 */
#include "support/window_text.h"

#include <algorithm>

namespace {

struct sChildQuery {
    const char* className;
    std::vector<std::string> texts;
};

BOOL CALLBACK CollectChildText(HWND child, LPARAM param)
{
    auto& query = *reinterpret_cast<sChildQuery*>(param);
    char className[256] = {};
    GetClassNameA(child, className, sizeof className);
    // Case is ignored here, so "Static" also matches "STATIC".
    if (lstrcmpiA(className, query.className) == 0)
        query.texts.push_back(WindowText(child));
    return TRUE;
}

} // namespace

std::string WindowText(HWND window)
{
    char text[1024] = {};
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        nullptr);
    return text;
}

std::wstring WideWindowText(HWND window)
{
    wchar_t text[1024] = {};
    // The size counts characters including the terminator, not bytes, so at most 1023 are read.
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

std::vector<std::string> ChildTexts(HWND parent, const char* className)
{
    sChildQuery query{className, {}};
    EnumChildWindows(parent, CollectChildText, reinterpret_cast<LPARAM>(&query));
    return query.texts;
}

std::string BoxText(HWND box)
{
    const auto texts = ChildTexts(box, "Static");
    // A message box's icon is a static control too, without text, so empty entries are skipped.
    const auto text = std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); });
    return text == texts.end() ? std::string() : *text;
}
