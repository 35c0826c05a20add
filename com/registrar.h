// The registrar: runs a registration script (the module's REGISTRY resource)
// to write its keys at registration and to take them away at removal.
//
// Script syntax: a root (HKCR, HKCU, HKLM, HKU or their long names) followed
// by a braced list of keys. A key is
//     [NoRemove | ForceRemove] Name [= type 'value'] [{ body }]
// and a body holds keys and named values
//     val Name = type 'value'
// Names are unquoted words, {GUID}s or 'quoted' ('' stands for one quote).
// Types: s (string), e (expandable string), d (32-bit number, decimal or
// 0x hex). Keywords are case-insensitive. %NAME% is replaced by the value of
// the variable NAME wherever it appears, %% by one percent sign.
//
// Registration creates every key and writes every value; a ForceRemove key is
// first deleted with everything below it, so it is replaced whole.
// Removal deletes the named values, then each listed key unless it is
// NoRemove or still has subkeys the script does not list; a ForceRemove key
// goes with all its subkeys. Keys and values already absent are no failure.
//
// The whole script is parsed before the registry is touched: a script with
// a syntax error changes nothing.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace RwRegistrar {

enum class Mode { Register, Unregister };

// The answer to any syntax error in a script ("The data is invalid").
inline HRESULT ScriptSyntaxError()
{
    return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
}

struct Variable {
    std::wstring name;
    std::wstring value;
};

enum class KeyRule { Normal, NoRemove, ForceRemove };

struct ScriptValue {
    std::wstring name; // empty: the key's default value
    DWORD type = REG_SZ;
    std::wstring text; // REG_SZ, REG_EXPAND_SZ
    DWORD number = 0;  // REG_DWORD
};

struct ScriptKey {
    std::wstring name;
    KeyRule rule = KeyRule::Normal;
    std::vector<ScriptValue> values; // the default value, when given, first
    std::vector<ScriptKey> subkeys;
};

struct ScriptRoot {
    HKEY key; // one of the predefined keys
    std::vector<ScriptKey> subkeys;
};

HRESULT ParseScript(const std::wstring& text, const std::vector<Variable>& variables,
                    std::vector<ScriptRoot>* roots) noexcept;

// `base`, when given, stands in for every root the script names (tests run
// the module's script over a scratch key); otherwise the predefined keys.
// Stops at the first failure and answers it.
HRESULT ApplyScript(const std::vector<ScriptRoot>& roots, Mode mode, HKEY base = nullptr) noexcept;

HRESULT RunScript(const std::wstring& text, const std::vector<Variable>& variables, Mode mode,
                  HKEY base = nullptr) noexcept;

// The module's own script (REGISTRY 101, language 1049) with %MODULE% set to
// the module's full path.
HRESULT RunModuleScript(HMODULE module, Mode mode, HKEY base = nullptr) noexcept;

// The full path of a loaded module, however long; empty on failure.
std::wstring ModuleFileName(HMODULE module);

} // namespace RwRegistrar
