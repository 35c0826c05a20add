// Parsing and running registration scripts (syntax and rules in registrar.h).
#include "com/registrar.h"

#include <cerrno>
#include <cwchar>
#include <cwctype>
#include <new>
#include <utility>

namespace RwRegistrar {
namespace {

// Deeper nesting than any real script has: refused rather than risking the stack.
constexpr int MaxDepth = 64;

// Thrown by the tokenizer and the parser at the first thing they cannot accept, and turned into
// ScriptSyntaxError by Guarded. It carries no position, so the caller learns only that the script
// is malformed.
struct SyntaxError {};

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// Ignores case. Used for keywords, value types, root names and variable names alike, so hklm and
// HKLM are the same root.
bool SameWord(const std::wstring& a, const wchar_t* b)
{
    return _wcsicmp(a.c_str(), b) == 0;
}

// Quoted is kept apart from Word because quoting takes away a word's special meaning: 'val' in
// quotes can name a key, while a bare val starts a named value.
enum class TokenKind { End, Word, Quoted, Open, Close, Equals };

struct Token {
    TokenKind kind = TokenKind::End;
    std::wstring text;
};

// Splits the script into tokens with one token of lookahead, substituting variables on the way. It
// keeps references to the text and the variables, so both must outlive it. The constructor already
// reads the first token and can therefore throw.
class Tokenizer {
public:
    Tokenizer(const std::wstring& text, const std::vector<Variable>& variables) : text_(text), variables_(variables)
    {
        Advance();
    }

    const Token& Peek() const { return next_; }

    // A reference obtained from Peek refers to next_, so after this call it shows the following
    // token. Callers must finish with it, or copy it, before they take.
    Token Take()
    {
        Token token = std::move(next_);
        Advance();
        return token;
    }

private:
    // Reading past the end gives a zero, which lets the scanner look one character ahead without a
    // bounds check. A zero inside the text ends the script in the same way.
    wchar_t At(size_t i) const { return i < text_.size() ? text_[i] : L'\0'; }

    // Reads %NAME% (or %%) at pos_ and appends its value.
    void Substitute(std::wstring& out)
    {
        // For %MODULE% at position 0 the closing sign is found at 7, the name is the 6 characters
        // between, and pos_ moves on to 8. For %% the name is empty and one percent sign is
        // written.
        const size_t end = text_.find(L'%', pos_ + 1);
        if (end == std::wstring::npos)
            throw SyntaxError{};
        const std::wstring name = text_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        if (name.empty()) {
            out += L'%';
            return;
        }
        for (const Variable& variable : variables_) {
            if (SameWord(variable.name, name.c_str())) {
                // The value goes in as it is and is not scanned again, so a quote, space or
                // percent sign in a file path neither ends the token nor starts another
                // substitution.
                out += variable.value;
                return;
            }
        }
        throw SyntaxError{};
    }

    // Reads the next token into next_ and leaves pos_ just behind it. At the end of the text next_
    // stays an End token, however often this is called.
    void Advance()
    {
        while (IsSpace(At(pos_)))
            ++pos_;
        next_ = Token{};
        const wchar_t c = At(pos_);
        if (c == L'\0')
            return;
        if (c == L'\'') {
            next_.kind = TokenKind::Quoted;
            ++pos_;
            for (;;) {
                if (At(pos_) == L'\0')
                    throw SyntaxError{}; // unterminated
                const wchar_t d = text_[pos_];
                if (d == L'\'') {
                    // A doubled quote stands for one quote inside the text: 'it''s' reads as it's.
                    // A single one closes the token, which may be empty.
                    if (At(pos_ + 1) != L'\'') {
                        ++pos_;
                        return;
                    }
                    next_.text += L'\'';
                    pos_ += 2;
                } else if (d == L'%') {
                    Substitute(next_.text);
                } else {
                    next_.text += d;
                    ++pos_;
                }
            }
        }
        if (c == L'=' || c == L'}') {
            next_.kind = c == L'=' ? TokenKind::Equals : TokenKind::Close;
            ++pos_;
            return;
        }
        if (c == L'{') {
            // A brace on its own opens a body; glued to a word it starts a
            // {GUID} key name, which runs to its closing brace.
            if (At(pos_ + 1) == L'\0' || IsSpace(At(pos_ + 1))) {
                next_.kind = TokenKind::Open;
                ++pos_;
                return;
            }
            next_.kind = TokenKind::Word;
            // Percent signs are copied unchanged here, unlike in other words. An opening brace
            // written tight against its first entry, such as {val, is also read this way and fails
            // at the following space.
            for (;;) {
                const wchar_t d = At(pos_);
                if (d == L'\0' || IsSpace(d))
                    throw SyntaxError{};
                next_.text += d;
                ++pos_;
                if (d == L'}')
                    return;
            }
        }
        next_.kind = TokenKind::Word;
        for (;;) {
            const wchar_t d = At(pos_);
            // The ending character is left for the next call, so a=s'x' gives the four tokens a,
            // =, s and x even without spaces.
            if (d == L'\0' || IsSpace(d) || d == L'=' || d == L'{' || d == L'}' || d == L'\'')
                return;
            if (d == L'%') {
                Substitute(next_.text);
            } else {
                next_.text += d;
                ++pos_;
            }
        }
    }

    const std::wstring& text_;
    const std::vector<Variable>& variables_;
    size_t pos_ = 0;
    Token next_;
};

// Recursive descent over the tokens: Roots reads each root with its braces, Body reads the entries
// inside and calls itself for nested keys. Nothing touches the registry here; the result is a tree
// that ApplyScript walks later.
class Parser {
public:
    Parser(const std::wstring& text, const std::vector<Variable>& variables) : tokens_(text, variables) {}

    std::vector<ScriptRoot> Roots()
    {
        std::vector<ScriptRoot> roots;
        while (tokens_.Peek().kind != TokenKind::End) {
            const Token name = Expect(TokenKind::Word);
            ScriptRoot root{RootKey(name.text), {}};
            Expect(TokenKind::Open);
            // Body fills a ScriptKey, but a root is not one. Values are not allowed at this level,
            // so moving out the subkeys loses nothing.
            ScriptKey holder;
            Body(holder, 0, false);
            root.subkeys = std::move(holder.subkeys);
            roots.push_back(std::move(root));
        }
        return roots;
    }

private:
    static HKEY RootKey(const std::wstring& name)
    {
        static const struct {
            const wchar_t* shortName;
            const wchar_t* longName;
            HKEY key;
        } roots[] = {
            {L"HKCR", L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
            {L"HKCU", L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
            {L"HKLM", L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
            {L"HKU", L"HKEY_USERS", HKEY_USERS},
        };
        for (const auto& root : roots) {
            if (SameWord(name, root.shortName) || SameWord(name, root.longName))
                return root.key;
        }
        throw SyntaxError{};
    }

    Token Expect(TokenKind kind)
    {
        if (tokens_.Peek().kind != kind)
            throw SyntaxError{};
        return tokens_.Take();
    }

    // A name is a word that is no keyword, or quoted text. Never empty: an
    // empty key name would stand for its parent.
    std::wstring Name()
    {
        const Token& next = tokens_.Peek();
        // The keyword test applies to bare words only. It also refuses a second prefix, as in
        // NoRemove ForceRemove Name, because Body has taken just the first one.
        const bool usable = next.kind == TokenKind::Quoted || (next.kind == TokenKind::Word && !IsKeyword(next.text));
        if (!usable || next.text.empty())
            throw SyntaxError{};
        return tokens_.Take().text;
    }

    static bool IsKeyword(const std::wstring& word)
    {
        return SameWord(word, L"val") || SameWord(word, L"NoRemove") || SameWord(word, L"ForceRemove");
    }

    // "= type value", the equals sign already taken.
    ScriptValue TypedValue(std::wstring name)
    {
        ScriptValue value;
        value.name = std::move(name);
        const Token type = Expect(TokenKind::Word);
        const Token& next = tokens_.Peek();
        // Keywords are not excluded here, and quoted text may be empty, so s '' stores an empty
        // string.
        if (next.kind != TokenKind::Quoted && next.kind != TokenKind::Word)
            throw SyntaxError{};
        const Token text = tokens_.Take();
        if (SameWord(type.text, L"s") || SameWord(type.text, L"e")) {
            value.type = SameWord(type.text, L"s") ? REG_SZ : REG_EXPAND_SZ;
            value.text = text.text;
        } else if (SameWord(type.text, L"d")) {
            value.type = REG_DWORD;
            value.number = Number(text.text);
        } else {
            throw SyntaxError{};
        }
        return value;
    }

    // Decimal, or hexadecimal after 0x; nothing else, and at most 32 bits.
    static DWORD Number(const std::wstring& text)
    {
        const bool hex = text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
        const std::wstring digits = hex ? text.substr(2) : text;
        // The first character must be a digit because wcstoull would otherwise skip spaces and
        // accept a sign, turning -1 into a huge number. A letter without 0x passes this test but
        // fails below, where the decimal conversion stops on it.
        if (digits.empty() || !std::iswxdigit(digits[0]))
            throw SyntaxError{};
        wchar_t* end = nullptr;
        // wcstoull sets errno on overflow but does not reset it on success, so an old error would
        // make a good number fail. 4294967295 is accepted, 4294967296 is not.
        errno = 0;
        const unsigned long long n = std::wcstoull(digits.c_str(), &end, hex ? 16 : 10);
        if (errno != 0 || *end != L'\0' || n > 0xFFFFFFFFull)
            throw SyntaxError{};
        return static_cast<DWORD>(n);
    }

    // Keys (and, below a root, named values) up to the closing brace.
    void Body(ScriptKey& parent, int depth, bool valuesAllowed)
    {
        // A root's body has depth 0, so depth 64 is still read and 65 is refused. The limit also
        // bounds the recursion of RegisterKey and UnregisterKey, which follow the parsed tree.
        if (depth > MaxDepth)
            throw SyntaxError{};
        for (;;) {
            const Token& next = tokens_.Peek();
            if (next.kind == TokenKind::Close) {
                tokens_.Take();
                return;
            }
            if (next.kind == TokenKind::Word && SameWord(next.text, L"val")) {
                if (!valuesAllowed)
                    throw SyntaxError{};
                tokens_.Take();
                std::wstring name = Name();
                Expect(TokenKind::Equals);
                parent.values.push_back(TypedValue(std::move(name)));
                continue;
            }
            ScriptKey key;
            if (next.kind == TokenKind::Word && SameWord(next.text, L"NoRemove")) {
                key.rule = KeyRule::NoRemove;
                tokens_.Take();
            } else if (next.kind == TokenKind::Word && SameWord(next.text, L"ForceRemove")) {
                key.rule = KeyRule::ForceRemove;
                tokens_.Take();
            }
            key.name = Name();
            // A value directly after the key name is the key's default value, stored with an empty
            // name. It may be followed by a body, and a key with neither is valid too.
            if (tokens_.Peek().kind == TokenKind::Equals) {
                tokens_.Take();
                key.values.push_back(TypedValue(std::wstring()));
            }
            if (tokens_.Peek().kind == TokenKind::Open) {
                tokens_.Take();
                Body(key, depth + 1, true);
            }
            parent.subkeys.push_back(std::move(key));
        }
    }

    Tokenizer tokens_;
};

// Closes a key opened here on every path.
class OpenKey {
public:
    // Not copyable, since two owners would close the same handle twice. Put does not close a key
    // already held, so it is meant for an empty object.
    OpenKey() = default;
    ~OpenKey()
    {
        if (key_)
            RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY* Put() { return &key_; }
    HKEY Get() const { return key_; }
    void Close()
    {
        if (key_)
            RegCloseKey(key_);
        key_ = nullptr;
    }

private:
    HKEY key_ = nullptr;
};

// Removal counts a missing key or value as done, so unregistering twice, or after a partial
// registration, does not fail for that reason.
bool Absent(LSTATUS status)
{
    return status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND;
}

LSTATUS WriteValue(HKEY key, const ScriptValue& value)
{
    // A null name addresses the key's default value.
    const wchar_t* name = value.name.empty() ? nullptr : value.name.c_str();
    if (value.type == REG_DWORD)
        return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value.number),
                              sizeof value.number);
    // The size is in bytes and includes the terminating zero, as the registry expects for strings:
    // abc gives 4 characters, 8 bytes.
    const DWORD bytes = static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, value.type, reinterpret_cast<const BYTE*>(value.text.c_str()), bytes);
}

// Writes a key, its values and then its subkeys, opening the key if it already exists. ForceRemove
// first deletes the old tree, so nothing from earlier contents survives. The first error stops the
// work, and what was written before it stays.
LSTATUS RegisterKey(HKEY parent, const ScriptKey& script)
{
    if (script.rule == KeyRule::ForceRemove) {
        const LSTATUS status = RegDeleteTreeW(parent, script.name.c_str());
        if (status != ERROR_SUCCESS && !Absent(status))
            return status;
    }
    OpenKey key;
    LSTATUS status =
        RegCreateKeyExW(parent, script.name.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, key.Put(), nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    for (const ScriptValue& value : script.values) {
        status = WriteValue(key.Get(), value);
        if (status != ERROR_SUCCESS)
            return status;
    }
    for (const ScriptKey& subkey : script.subkeys) {
        status = RegisterKey(key.Get(), subkey);
        if (status != ERROR_SUCCESS)
            return status;
    }
    return ERROR_SUCCESS;
}

// Undoes RegisterKey from the bottom up: named values first, then subkeys, then the key itself if
// its rule and contents allow. ForceRemove skips all this and deletes the whole tree, including
// entries the script does not list.
LSTATUS UnregisterKey(HKEY parent, const ScriptKey& script)
{
    if (script.rule == KeyRule::ForceRemove) {
        const LSTATUS status = RegDeleteTreeW(parent, script.name.c_str());
        return Absent(status) ? ERROR_SUCCESS : status;
    }
    OpenKey key;
    LSTATUS status = RegOpenKeyExW(parent, script.name.c_str(), 0, KEY_READ | KEY_WRITE, key.Put());
    if (Absent(status))
        return ERROR_SUCCESS; // nothing of it left to remove, below it either
    if (status != ERROR_SUCCESS)
        return status;
    for (const ScriptValue& value : script.values) {
        if (value.name.empty())
            continue; // the default value goes with its key
        status = RegDeleteValueW(key.Get(), value.name.c_str());
        if (status != ERROR_SUCCESS && !Absent(status))
            return status;
    }
    for (const ScriptKey& subkey : script.subkeys) {
        status = UnregisterKey(key.Get(), subkey);
        if (status != ERROR_SUCCESS)
            return status;
    }
    if (script.rule == KeyRule::NoRemove)
        return ERROR_SUCCESS;
    // Subkeys the script does not list belong to someone else: keep the key for them.
    DWORD subkeys = 0;
    // Counted after the listed subkeys are gone, so what remains is not from this script or was
    // kept by a rule further down. Only subkeys hold the key back; leftover values are deleted
    // with it.
    status = RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    if (subkeys != 0)
        return ERROR_SUCCESS;
    // The registry finishes deleting a key only when its last handle is closed, so ours must not
    // stay open.
    key.Close();
    status = RegDeleteKeyW(parent, script.name.c_str());
    return Absent(status) ? ERROR_SUCCESS : status;
}

// The resource's bytes as text: UTF-16 when it starts with its byte-order
// mark, otherwise the ANSI code page (the script source is plain ASCII).
std::wstring DecodeScript(const BYTE* bytes, DWORD size)
{
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        // The two mark bytes are skipped and the rest is counted in characters: 10 bytes give 4.
        // An odd last byte is dropped.
        std::wstring text(reinterpret_cast<const wchar_t*>(bytes + 2), (size - 2) / sizeof(wchar_t));
        return text.substr(0, text.find(L'\0'));
    }
    const int length = static_cast<int>(size);
    // The first call only measures. An empty resource gives 0, hence empty text, which parses as a
    // script without roots.
    const int wide = MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(bytes), length, nullptr, 0);
    std::wstring text(static_cast<size_t>(wide), L'\0');
    if (wide > 0)
        MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(bytes), length, &text[0], wide);
    // Resource compilers may pad the data; a zero ends the script.
    return text.substr(0, text.find(L'\0'));
}

// GetLastError as a failure, never as S_OK.
HRESULT LastErrorResult()
{
    const DWORD error = GetLastError();
    // HRESULT_FROM_WIN32 of 0 would be S_OK and hide the failure.
    return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

// Keeps exceptions from leaving the noexcept functions below, where they would end the process.
template <class Body>
HRESULT Guarded(Body&& body) noexcept
{
    try {
        return body();
    } catch (const SyntaxError&) {
        return ScriptSyntaxError();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

} // namespace

std::wstring ModuleFileName(HMODULE module)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::wstring();
        // A length equal to the buffer size means the path was cut off. The buffer then doubles
        // from 260 to 520 and so on up to 33280, after which an empty string reports failure.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 32768)
            return std::wstring();
        path.resize(path.size() * 2);
    }
}

HRESULT ParseScript(const std::wstring& text, const std::vector<Variable>& variables,
                    std::vector<ScriptRoot>* roots) noexcept
{
    if (!roots)
        return E_POINTER;
    // The result is assigned only after the whole text has parsed, so on a syntax error *roots
    // keeps its former contents.
    return Guarded([&] {
        *roots = Parser(text, variables).Roots();
        return S_OK;
    });
}

HRESULT ApplyScript(const std::vector<ScriptRoot>& roots, Mode mode, HKEY base) noexcept
{
    for (const ScriptRoot& root : roots) {
        for (const ScriptKey& key : root.subkeys) {
            // A given base replaces the root of each entry, so keys listed under HKCR and HKLM all
            // land side by side below it.
            const HKEY parent = base ? base : root.key;
            const LSTATUS status = mode == Mode::Register ? RegisterKey(parent, key) : UnregisterKey(parent, key);
            if (status != ERROR_SUCCESS)
                return HRESULT_FROM_WIN32(status);
        }
    }
    return S_OK;
}

HRESULT RunScript(const std::wstring& text, const std::vector<Variable>& variables, Mode mode, HKEY base) noexcept
{
    std::vector<ScriptRoot> roots;
    // Parsing comes first and in full, so a script with an error near its end changes nothing in
    // the registry.
    const HRESULT hr = ParseScript(text, variables, &roots);
    if (FAILED(hr))
        return hr;
    return ApplyScript(roots, mode, base);
}

HRESULT RunModuleScript(HMODULE module, Mode mode, HKEY base) noexcept
{
    const HRSRC resource =
        FindResourceExW(module, L"REGISTRY", MAKEINTRESOURCEW(101), MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT));
    if (!resource)
        return LastErrorResult();
    const HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return LastErrorResult();
    const DWORD size = SizeofResource(module, resource);
    return Guarded([&] {
        const std::wstring path = ModuleFileName(module);
        // Without a path the script's %MODULE% would write empty file names, so nothing is run.
        if (path.empty())
            return LastErrorResult();
        return RunScript(DecodeScript(static_cast<const BYTE*>(bytes), size), {{L"MODULE", path}}, mode, base);
    });
}

} // namespace RwRegistrar
