/*
 * Finds another face for a run the requested font cannot show, and tells whether a given font
 * covers a run. FallbackFont looks up the face remembered for the requested face and the run's
 * block of code points, tests it again, and otherwise tries the documented face and then the
 * installed ones. Each try goes through FaceCoversRun, which selects a temporary font into the DC
 * and has FontCoversRun check the characters. The decisions are shared between threads under one
 * mutex, which is not held while fonts are tried.
 */
#include "shaping/font_fallback.h"

#include "base/utf16.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace {

// Characters that draw nothing and need no glyph: joiners, marks of
// direction, variation selectors, the byte order mark, line separators.
bool NeedsNoGlyph(char32_t cp)
{
    // Control characters below 0x20 count here as well, so a tab or line feed alone does not send
    // a run to another face.
    return (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || (cp >= 0xE0100 && cp <= 0xE01EF) || cp < 0x20;
}

struct sFaceList {
    std::vector<std::wstring> faces;
};

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM data)
{
    // The enumeration can report one face several times, for instance once per character set. The
    // set drops the repeats and puts the faces in name order.
    auto* list = reinterpret_cast<std::set<std::wstring>*>(data);
    // Vertical variants ("@Face") and raster fonts cannot be turned.
    if (font->lfFaceName[0] != L'@' && (type & TRUETYPE_FONTTYPE))
        list->insert(font->lfFaceName);
    // Nonzero keeps the enumeration going; 0 would end it at this face.
    return 1;
}

std::vector<std::wstring> InstalledFaces(HDC dc)
{
    std::set<std::wstring> faces;
    LOGFONTW any = {};
    any.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &any, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    return std::vector<std::wstring>(faces.begin(), faces.end());
}

// A temporary font of the given face: does it exist as asked, and does it
// cover the run?
bool FaceCoversRun(HDC dc, LOGFONTW font, const std::wstring& face, const SCRIPT_ANALYSIS& analysis, const wchar_t* run,
                   int length)
{
    // lfFaceName holds 32 units with its closing null: a name of 31 fits, and one of 32 is refused
    // rather than cut to another name.
    if (face.size() >= LF_FACESIZE)
        return false;
    std::fill(font.lfFaceName, font.lfFaceName + LF_FACESIZE, L'\0');
    std::copy(face.begin(), face.end(), font.lfFaceName);
    const std::shared_ptr<ShapingFont> candidate = AcquireShapingFont(dc, font);
    if (!candidate)
        return false;
    // Declared after candidate, so the selection ends before this function's hold on the font
    // does.
    ShapingFont::Use use(*candidate, dc);
    if (!use.Selected())
        return false;
    // The platform substitutes another face for one it does not have.
    wchar_t actual[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, actual);
    if (_wcsicmp(actual, face.c_str()) != 0)
        return false;
    return FontCoversRun(use, analysis, run, length);
}

struct sDecisions {
    std::mutex mutex;
    std::map<std::pair<std::wstring, char32_t>, std::wstring> faces; // empty: none covers
};

sDecisions& Decisions()
{
    static sDecisions* decisions = new sDecisions; // outlives every thread
    return *decisions;
}

// The code point whose block files the decision. Spaces are passed over too, so a run that opens
// with a space goes under its first letter; 0 when nothing in the run needs a glyph.
char32_t FirstNeedingGlyph(const wchar_t* run, int length)
{
    const auto* units = reinterpret_cast<const char16_t*>(run);
    for (std::size_t i = 0; i < static_cast<std::size_t>(length);) {
        std::size_t n = 1;
        const char32_t cp = CodePointAt(units, length, i, &n);
        if (!NeedsNoGlyph(cp) && cp != 0x20)
            return cp;
        i += n;
    }
    return 0;
}

} // namespace

bool FontCoversRun(ShapingFont::Use& use, const SCRIPT_ANALYSIS& analysis, const wchar_t* run, int length)
{
    if (use.KnownToHave(run, static_cast<std::size_t>(length)))
        return true;
    SCRIPT_FONTPROPERTIES properties = {};
    properties.cBytes = sizeof properties;
    if (FAILED(ScriptGetFontProperties(use.Dc(), use.Cache(), &properties)))
        return false;
    const auto* units = reinterpret_cast<const char16_t*>(run);
    const std::size_t n = static_cast<std::size_t>(length);
    const bool pairs = std::any_of(units, units + n, [](char16_t c) { return IsHighSurrogate(c); });
    if (!pairs) {
        std::vector<WORD> glyphs(n);
        const HRESULT hr = ScriptGetCMap(use.Dc(), use.Cache(), run, length, 0, glyphs.data());
        // S_OK means that every unit has a glyph, and only this answer is remembered. S_FALSE
        // means that some came back as the default glyph; the loop below decides whether those
        // matter.
        if (hr == S_OK) {
            use.RememberHas(run, n);
            return true;
        }
        if (FAILED(hr))
            return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (glyphs[i] == properties.wgDefault && !NeedsNoGlyph(units[i]))
                return false;
        }
        return true;
    }
    // Shaped: a cluster whose glyphs include the missing glyph lacks a
    // character, unless all of its characters need none.
    std::vector<WORD> glyphs(n * 3 / 2 + 16), clusters(n);
    std::vector<SCRIPT_VISATTR> attributes(glyphs.size());
    int count = 0;
    // ScriptShape takes the analysis through a writable pointer, so it gets a copy and the
    // caller's stays unchanged.
    SCRIPT_ANALYSIS a = analysis;
    // Failure of any kind counts as not covered, including a script the font does not support and
    // more glyphs than the buffer holds, which is 31 for a run of 10 units.
    if (FAILED(ScriptShape(use.Dc(), use.Cache(), run, length, static_cast<int>(glyphs.size()), &a, glyphs.data(),
                           clusters.data(), attributes.data(), &count)))
        return false;
    for (std::size_t i = 0; i < n;) {
        std::size_t step = 1;
        const char32_t cp = CodePointAt(units, n, i, &step);
        const WORD g = glyphs[clusters[i]];
        if (g == properties.wgDefault && !NeedsNoGlyph(cp))
            return false;
        i += step;
    }
    return true;
}

std::wstring DocumentedFallbackFace(char32_t cp)
{
    if (cp >= 0x0900 && cp <= 0x097F)
        return L"Lohit Devanagari";
    // Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic and most symbols.
    if (cp < 0x0900 || (cp >= 0x1E00 && cp <= 0x2BFF) || (cp >= 0xFB00 && cp <= 0xFEFF))
        return L"DejaVu Sans";
    return std::wstring();
}

std::shared_ptr<ShapingFont> FallbackFont(HDC dc, const LOGFONTW& requested, const SCRIPT_ANALYSIS& analysis,
                                          const wchar_t* run, int length)
{
    const char32_t first = FirstNeedingGlyph(run, length);
    // A block is 128 code points: U+05D0 and U+05E9 both shift to 11 and share a decision, while
    // U+0915 gives 18.
    const std::pair<std::wstring, char32_t> key(requested.lfFaceName, first >> 7);
    sDecisions& decisions = Decisions();
    std::wstring chosen;
    bool known = false;
    {
        std::lock_guard<std::mutex> lock(decisions.mutex);
        const auto it = decisions.faces.find(key);
        if (it != decisions.faces.end()) {
            chosen = it->second;
            known = true;
        }
    }
    // A remembered face is checked again: the run may hold characters of the
    // block that the face lacks.
    if (known && !chosen.empty() && !FaceCoversRun(dc, requested, chosen, analysis, run, length))
        known = false;
    if (!known) {
        chosen.clear();
        const std::wstring documented = DocumentedFallbackFace(first);
        if (!documented.empty() && FaceCoversRun(dc, requested, documented, analysis, run, length)) {
            chosen = documented;
        } else {
            // The first covering face in name order wins. Each try may prepare a font, which is
            // why the outcome is remembered.
            for (const std::wstring& face : InstalledFaces(dc)) {
                if (FaceCoversRun(dc, requested, face, analysis, run, length)) {
                    chosen = face;
                    break;
                }
            }
        }
        std::lock_guard<std::mutex> lock(decisions.mutex);
        // Two threads may search for the same key at once, as the lock was let go; the later
        // result replaces the earlier.
        decisions.faces[key] = chosen;
    }
    if (chosen.empty())
        return nullptr;
    LOGFONTW font = requested;
    std::fill(font.lfFaceName, font.lfFaceName + LF_FACESIZE, L'\0');
    // The name passed the length test in FaceCoversRun, so it fits with its closing null.
    std::copy(chosen.begin(), chosen.end(), font.lfFaceName);
    return AcquireShapingFont(dc, font);
}
