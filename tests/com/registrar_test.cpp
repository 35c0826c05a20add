// The registrar over a scratch key under HKCU instead of HKEY_CLASSES_ROOT:
// what the script syntax accepts and refuses, what registration writes and
// what removal takes away (NoRemove, ForceRemove, named values, keys that
// other programs share), and the module's own script with %MODULE%.
//
// RW_MODULE_PATH names the built module ("Z:/...").
#include "com/registrar.h"
#include "registry_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef RW_MODULE_PATH
#error RW_MODULE_PATH must name the module
#endif

namespace {

using RwRegistrar::Mode;

// Relative to whichever root a test uses, so the same path fits under the scratch key. The id has
// to match the one in the module's own script, because the ModuleScript tests look for its entries
// here.
const std::wstring kClassKey = L"CLSID\\{8A9CF386-B198-4635-B4F0-FE11049BC984}";
// A path with a quote and a percent sign: substituted text is taken as it is.
const std::wstring kFakeModule = L"C:\\it's 100%\\rw.dll";

// Supplies MODULE as the one replacement, with a made-up path, so these tests need no built
// module. The scratch key stands in for the root that the script names: HKCR and HKCU blocks both
// land in it.
HRESULT RunOver(const ScratchKey& scratch, const std::wstring& script, Mode mode)
{
    return RwRegistrar::RunScript(script, {{L"MODULE", kFakeModule}}, mode, scratch.get());
}

// Loads the built module for each test, since its script is a resource inside it. GoogleTest makes
// a new fixture object per test, so each one also starts with its own scratch key.
class ModuleScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        module_ = LoadLibraryA(RW_MODULE_PATH);
        // A fatal failure here skips the test body, but TearDown still runs, which is why it
        // checks module_ before freeing it.
        ASSERT_NE(module_, nullptr);
        // The expected InprocServer32 text comes from the loaded module, not from RW_MODULE_PATH,
        // whose forward slashes need not be the spelling that registration writes.
        path_ = RwRegistrar::ModuleFileName(module_);
        ASSERT_FALSE(path_.empty());
    }
    void TearDown() override
    {
        if (module_)
            FreeLibrary(module_);
    }
    HRESULT RunModule(Mode mode) { return RwRegistrar::RunModuleScript(module_, mode, scratch_.get()); }
    HKEY Root() const { return scratch_.get(); }

    ScratchKey scratch_;
    HMODULE module_ = nullptr;
    std::wstring path_;
};

} // namespace

// ---------------------------------------------------------------- syntax

TEST(RegistrarSyntax, MalformedScriptsFailAndWriteNothing)
{
    // One brace opened here and 200 in the loop are matched by 201 closing ones. The script is
    // balanced, so its nesting depth is the only thing left to refuse.
    std::wstring deep = L"HKCR {";
    for (int i = 0; i < 200; ++i)
        deep += L" K {";
    for (int i = 0; i < 201; ++i)
        deep += L" }";
    // 4294967296 is 2^32, one more than a DWORD holds. The two strings with an embedded NUL pass
    // their lengths, 12 and 14, because a plain literal would end at the NUL and fail merely for
    // its missing brace. The Good/Bad script puts a valid entry before the bad one, so a runner
    // that wrote while still parsing would leave the key Good behind.
    const std::wstring cases[] = {
        L"HKCR",
        L"HKCR {",
        L"HKCR { A }}",
        L"HKXX { A }",
        L"HKCR { A = }",
        L"HKCR { A = s }",
        L"HKCR { A = x 'v' }",
        L"HKCR { A = s 'v }",
        L"HKCR { A = s '%NOSUCH%' }",
        L"HKCR { A = s '%MODULE' }",
        L"HKCR { A = d 'ten' }",
        L"HKCR { A = d '4294967296' }",
        L"HKCR { A = d '-1' }",
        L"HKCR { A = d '0x' }",
        L"HKCR { {8A9CF386 B198} }",
        L"HKCR { NoRemove }",
        L"HKCR { NoRemove = s 'x' }",
        L"HKCR { ForceRemove val }",
        L"HKCR { val V = s 'x' }",
        L"HKCR { A { val = s 'x' } }",
        L"HKCR { '' = s 'x' }",
        std::wstring(L"HKCR { A\0B }", 12),
        std::wstring(L"HKCR { 'A\0B' }", 14),
        L"HKCR { Good = s 'x' Bad = q 'y' }",
        deep,
    };
    for (const std::wstring& script : cases) {
        // Removal must refuse the same scripts as registration, with the same error code.
        for (Mode mode : {Mode::Register, Mode::Unregister}) {
            // A new key for each run, so a leftover is counted against the script that wrote it.
            ScratchKey scratch;
            EXPECT_EQ(RunOver(scratch, script, mode), RwRegistrar::ScriptSyntaxError()) << "script: " << script.c_str();
            const KeyContents left = Contents(scratch.get());
            EXPECT_EQ(left.subkeys, 0u) << "script: " << script.c_str();
            EXPECT_EQ(left.values, 0u) << "script: " << script.c_str();
        }
    }
}

TEST(RegistrarSyntax, AcceptedFormsWriteWhatTheySay)
{
    // For REG_DWORD rows only number is compared and text is null; for the string types text is
    // compared and number is unused.
    struct Case {
        const wchar_t* script;
        const wchar_t* key;
        const wchar_t* value; // empty: default value
        DWORD type;
        const wchar_t* text;
        DWORD number;
    };
    const std::wstring module = kFakeModule;
    // Doubled characters stand for one: 'it''s' gives it's, and %% gives a percent sign. So
    // 100%%%MODULE% reads as 100, then %, then the module path, whose own quote and percent sign
    // are not interpreted again. Type e stores %SystemRoot% unexpanded. Keywords, root names, type
    // letters and replacement names match in either case.
    const Case cases[] = {
        {L"HKCR { 'Name with spaces' = s 'it''s' }", L"Name with spaces", L"", REG_SZ, L"it's", 0},
        {L"HKCR { {8A9CF386-B198-4635-B4F0-FE11049BC984} = s 'guid' }", L"{8A9CF386-B198-4635-B4F0-FE11049BC984}", L"",
         REG_SZ, L"guid", 0},
        {L"HKCR { A = s plain }", L"A", L"", REG_SZ, L"plain", 0},
        {L"HKCR { A { val Count = d '42' } }", L"A", L"Count", REG_DWORD, nullptr, 42},
        {L"HKCR { A { val Mask = d 0xFFFFFFFF } }", L"A", L"Mask", REG_DWORD, nullptr, 0xFFFFFFFFu},
        {L"hkey_classes_root { noremove A { FORCEREMOVE B { VAL v = S 'x' } } }", L"A\\B", L"v", REG_SZ, L"x", 0},
        {L"HKCR { A = s '%module%' }", L"A", L"", REG_SZ, module.c_str(), 0},
        {L"HKCR { A = s 100%%%MODULE% }", L"A", L"", REG_SZ, L"100%C:\\it's 100%\\rw.dll", 0},
        {L"HKCR { A = e '%%SystemRoot%%' }", L"A", L"", REG_EXPAND_SZ, L"%SystemRoot%", 0},
        {L"HKCR { A } HKCU { B = s 'second root' }", L"B", L"", REG_SZ, L"second root", 0},
        {L"HKCR\r\n{\r\n\tA\r\n\t{\r\n\t\tval 'Two words' = s ''\r\n\t}\r\n}\r\n", L"A", L"Two words", REG_SZ, L"", 0},
    };
    for (const Case& c : cases) {
        // Several rows write the key A, so sharing one scratch key would let an earlier row's
        // value satisfy a later one.
        ScratchKey scratch;
        ASSERT_EQ(RunOver(scratch, c.script, Mode::Register), S_OK) << "script: " << c.script;
        const auto value = ReadValue(scratch.get(), c.key, c.value);
        ASSERT_TRUE(value.has_value()) << "script: " << c.script;
        EXPECT_EQ(value->type, c.type) << "script: " << c.script;
        if (c.type == REG_DWORD)
            EXPECT_EQ(value->number, c.number) << "script: " << c.script;
        else
            EXPECT_EQ(value->text, c.text) << "script: " << c.script;
    }
}

TEST(RegistrarSyntax, EmptyScriptDoesNothing)
{
    ScratchKey scratch;
    // Blank text counts as a script with no roots and succeeds, whereas a root name without its
    // block is a syntax error.
    EXPECT_EQ(RunOver(scratch, L"  \r\n ", Mode::Register), S_OK);
    EXPECT_EQ(Contents(scratch.get()).subkeys, 0u);
}

// ---------------------------------------------------------------- removal rules

TEST(RegistrarRules, NamedValueRemovalTakesOnlyThatValue)
{
    ScratchKey scratch;
    WriteString(scratch.get(), L"Shared", L"Theirs", L"kept");
    // NoRemove is what keeps Shared here. Without it the foreign value Theirs would not save the
    // key, as RemovalKeepsClsidAndTakesTheRest shows for a ProgID key.
    const wchar_t* script = L"HKCR { NoRemove Shared { val Ours = s 'x' } }";
    ASSERT_EQ(RunOver(scratch, script, Mode::Register), S_OK);
    EXPECT_EQ(ReadString(scratch.get(), L"Shared", L"Ours"), L"x");

    ASSERT_EQ(RunOver(scratch, script, Mode::Unregister), S_OK);
    EXPECT_TRUE(KeyExists(scratch.get(), L"Shared"));
    EXPECT_FALSE(ReadValue(scratch.get(), L"Shared", L"Ours").has_value());
    EXPECT_EQ(ReadString(scratch.get(), L"Shared", L"Theirs"), L"kept");
}

TEST(RegistrarRules, NestedForceRemoveReplacesOnlyItsOwnKey)
{
    ScratchKey scratch;
    // Planted before registration: ForceRemove has to delete B with its subtree and create it
    // afresh, while Sibling, under the NoRemove parent, must survive.
    CreateKey(scratch.get(), L"A\\B\\Stale");
    CreateKey(scratch.get(), L"A\\Sibling");
    const wchar_t* script = L"HKCR { NoRemove A { ForceRemove B { val V = s 'x' } } }";
    ASSERT_EQ(RunOver(scratch, script, Mode::Register), S_OK);
    EXPECT_FALSE(KeyExists(scratch.get(), L"A\\B\\Stale"));
    EXPECT_EQ(ReadString(scratch.get(), L"A\\B", L"V"), L"x");
    EXPECT_TRUE(KeyExists(scratch.get(), L"A\\Sibling"));

    // The script does not list this subkey, yet it must not hold B back, because removing a
    // ForceRemove key takes the whole tree.
    CreateKey(scratch.get(), L"A\\B\\AddedLater");
    ASSERT_EQ(RunOver(scratch, script, Mode::Unregister), S_OK);
    EXPECT_FALSE(KeyExists(scratch.get(), L"A\\B"));
    EXPECT_TRUE(KeyExists(scratch.get(), L"A\\Sibling"));
}

TEST(RegistrarRules, RemovingWhatIsAbsentSucceedsAndCreatesNothing)
{
    ScratchKey scratch;
    // Nothing named here exists. Removal has to treat each missing key or value as done, and must
    // not create A on the way down to its children.
    EXPECT_EQ(RunOver(scratch, L"HKCR { NoRemove A { B = s 'x' { C = s 'y' } ForceRemove D } }", Mode::Unregister),
              S_OK);
    EXPECT_EQ(Contents(scratch.get()).subkeys, 0u);
}

// ---------------------------------------------------------------- the module's script

TEST_F(ModuleScript, RegistrationWritesEveryEntry)
{
    ASSERT_EQ(RunModule(Mode::Register), S_OK);
    struct Row {
        std::wstring key;
        const wchar_t* value;
        std::wstring text;
    };
    const Row rows[] = {
        {L"RW_Server.RunewayServer.1", L"", L"RunewayServer Class"},
        {L"RW_Server.RunewayServer.1\\CLSID", L"", L"{8A9CF386-B198-4635-B4F0-FE11049BC984}"},
        {L"RW_Server.RunewayServer", L"", L"RunewayServer Class"},
        {L"RW_Server.RunewayServer\\CLSID", L"", L"{8A9CF386-B198-4635-B4F0-FE11049BC984}"},
        {L"RW_Server.RunewayServer\\CurVer", L"", L"RW_Server.RunewayServer.1"},
        {kClassKey, L"", L"RunewayServer Class"},
        {kClassKey + L"\\ProgID", L"", L"RW_Server.RunewayServer.1"},
        {kClassKey + L"\\VersionIndependentProgID", L"", L"RW_Server.RunewayServer"},
        {kClassKey + L"\\InprocServer32", L"", path_},
        {kClassKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {kClassKey + L"\\TypeLib", L"", L"{C2455621-AA4C-47BE-9C3D-810EA7A7A00A}"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ReadString(Root(), row.key, row.value), row.text) << "key " << row.key.c_str();
    // Programmable carries no value to compare, so only its existence is checked.
    EXPECT_TRUE(KeyExists(Root(), kClassKey + L"\\Programmable"));
}

TEST_F(ModuleScript, RegistrationReplacesTheClassKeyWholeAndKeepsProgIdExtras)
{
    // These entries imitate an earlier installation. Those under the class key must vanish, since
    // it is replaced whole, while the ProgID key is only written into and keeps the foreign value.
    CreateKey(Root(), kClassKey + L"\\Stale");
    WriteString(Root(), kClassKey + L"\\InprocServer32", L"", L"C:\\old\\rwlib100.dll");
    WriteString(Root(), kClassKey, L"Stale", L"x");
    WriteString(Root(), L"RW_Server.RunewayServer", L"Theirs", L"kept");

    ASSERT_EQ(RunModule(Mode::Register), S_OK);
    EXPECT_FALSE(KeyExists(Root(), kClassKey + L"\\Stale"));
    EXPECT_FALSE(ReadValue(Root(), kClassKey, L"Stale").has_value());
    EXPECT_EQ(ReadString(Root(), kClassKey + L"\\InprocServer32"), path_);
    EXPECT_EQ(ReadString(Root(), L"RW_Server.RunewayServer", L"Theirs"), L"kept");
}

TEST_F(ModuleScript, RemovalKeepsClsidAndTakesTheRest)
{
    ASSERT_EQ(RunModule(Mode::Register), S_OK);
    // CLSID is shared by all registered classes, so removal may take this module's class from it
    // but neither the key itself nor a neighbour.
    const std::wstring otherClass = L"CLSID\\{00000000-1111-2222-3333-444444444444}";
    CreateKey(Root(), otherClass);
    CreateKey(Root(), kClassKey + L"\\Implemented Categories\\{0}");
    WriteString(Root(), L"RW_Server.RunewayServer.1", L"Theirs", L"x");

    ASSERT_EQ(RunModule(Mode::Unregister), S_OK);
    EXPECT_TRUE(KeyExists(Root(), L"CLSID"));
    EXPECT_TRUE(KeyExists(Root(), otherClass));
    EXPECT_FALSE(KeyExists(Root(), kClassKey)) << "a ForceRemove key goes with subkeys the script does not list";
    EXPECT_FALSE(KeyExists(Root(), L"RW_Server.RunewayServer.1")) << "values of its own do not hold a key";
    EXPECT_FALSE(KeyExists(Root(), L"RW_Server.RunewayServer"));
}

TEST_F(ModuleScript, KeyWithSubkeysOfOthersOutlivesRemoval)
{
    ASSERT_EQ(RunModule(Mode::Register), S_OK);
    // Added after registration and unknown to the script. An ordinary key with such a subkey
    // stays, unlike a ForceRemove key, while the subkeys that the script does list still go.
    CreateKey(Root(), L"RW_Server.RunewayServer\\Shell");

    ASSERT_EQ(RunModule(Mode::Unregister), S_OK);
    EXPECT_TRUE(KeyExists(Root(), L"RW_Server.RunewayServer\\Shell"));
    EXPECT_FALSE(KeyExists(Root(), L"RW_Server.RunewayServer\\CLSID"));
    EXPECT_FALSE(KeyExists(Root(), L"RW_Server.RunewayServer\\CurVer"));
}

TEST_F(ModuleScript, ModuleWithoutScriptFailsAndWritesNothing)
{
    // The test program carries no REGISTRY resource.
    EXPECT_TRUE(FAILED(RwRegistrar::RunModuleScript(GetModuleHandleW(nullptr), Mode::Register, Root())));
    EXPECT_EQ(Contents(Root()).subkeys, 0u);
}
