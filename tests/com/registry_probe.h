// Reading the registry back in tests: whether a key is there, a value's
// type and text, and a scratch key under HKCU that disappears with the test.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

inline bool KeyExists(HKEY root, const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

struct RegValue {
    DWORD type = REG_NONE;
    std::wstring text; // REG_SZ, REG_EXPAND_SZ
    DWORD number = 0;  // REG_DWORD
};

// nullopt when the key or the value is missing. An empty name reads the default value.
inline std::optional<RegValue> ReadValue(HKEY root, const std::wstring& path, const std::wstring& name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    const wchar_t* valueName = name.empty() ? nullptr : name.c_str();
    RegValue value;
    DWORD bytes = 0;
    LSTATUS status = RegQueryValueExW(key, valueName, nullptr, &value.type, nullptr, &bytes);
    if (status == ERROR_SUCCESS) {
        std::wstring buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        status = RegQueryValueExW(key, valueName, nullptr, &value.type, reinterpret_cast<BYTE*>(&buffer[0]), &bytes);
        if (value.type == REG_DWORD)
            value.number = *reinterpret_cast<const DWORD*>(buffer.data());
        else
            value.text = buffer.c_str();
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

inline std::optional<std::wstring> ReadString(HKEY root, const std::wstring& path, const std::wstring& name = L"")
{
    const auto value = ReadValue(root, path, name);
    if (!value || value->type != REG_SZ)
        return std::nullopt;
    return value->text;
}

inline void WriteString(HKEY root, const std::wstring& path, const std::wstring& name, const std::wstring& text)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key, name.empty() ? nullptr : name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

inline void CreateKey(HKEY root, const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS)
        RegCloseKey(key);
}

// Counts of what lies directly under a key; {0, 0} when it is missing.
struct KeyContents {
    DWORD subkeys = 0;
    DWORD values = 0;
};

inline KeyContents Contents(HKEY key)
{
    KeyContents contents;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &contents.subkeys, nullptr, nullptr, &contents.values, nullptr,
                     nullptr, nullptr, nullptr);
    return contents;
}

// HKCU\Software\rwlib100-test-<process id>, empty at the start, deleted at the end.
class ScratchKey {
public:
    ScratchKey() : path_(L"Software\\rwlib100-test-" + std::to_wstring(GetCurrentProcessId()))
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
        RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
    }
    ~ScratchKey()
    {
        if (key_)
            RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
    }
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    HKEY get() const { return key_; }

private:
    std::wstring path_;
    HKEY key_ = nullptr;
};
