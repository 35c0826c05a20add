// Fonts prepared for shaping, shared by the whole process: each holds its
// font handle, the script processor's cache for it and its kerning pairs,
// behind a lock of its own (a script cache may not be used by two threads at
// once). A font's metrics depend on the DC's mapping, so the key is the
// LOGFONTW together with the DC's logical-to-device scale.
#pragma once

#include <windows.h>
#include <usp10.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class ShapingFont {
public:
    ShapingFont(const LOGFONTW& logFont, HFONT handle);
    ~ShapingFont();
    ShapingFont(const ShapingFont&) = delete;
    ShapingFont& operator=(const ShapingFont&) = delete;

    const LOGFONTW& LogFont() const { return logFont_; }

    // Holds the font's lock and has its handle selected into a DC for the
    // scope's life; everything that uses the script cache goes through one.
    class Use {
    public:
        Use(ShapingFont& font, HDC dc);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        bool Selected() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }
        HDC Dc() const { return dc_; }
        SCRIPT_CACHE* Cache() { return &font_.cache_; }
        // The pair's kerning in logical units (0 when the font has none),
        // from GetKerningPairsW, read once per font.
        int Kerning(wchar_t left, wchar_t right);
        // The upright font's metrics, read once per font.
        const TEXTMETRICW& Metrics();
        // The glyphs' own advance widths (GetCharWidthI), each read once per
        // font; false when the platform cannot answer.
        bool GlyphWidths(const WORD* glyphs, std::size_t count, int* widths);
        // Basic-plane characters the font is known to have a glyph for: a
        // run of them needs no new look-up in the character map.
        bool KnownToHave(const wchar_t* chars, std::size_t count) const;
        void RememberHas(const wchar_t* chars, std::size_t count);

    private:
        ShapingFont& font_;
        std::lock_guard<std::mutex> lock_;
        HDC dc_;
        HGDIOBJ previous_;
    };

private:
    LOGFONTW logFont_;
    HFONT handle_;
    std::mutex mutex_;
    SCRIPT_CACHE cache_ = nullptr;
    bool kerningRead_ = false;
    bool metricsRead_ = false;
    TEXTMETRICW metrics_ = {};
    std::unordered_map<uint32_t, int> kerning_;
    std::unordered_map<WORD, int> widths_;
    std::vector<uint64_t> has_; // one bit per basic-plane character, made on first use
};

// The process-wide font for logFont as dc maps it; null when no font can be
// made. At most MaxShapingFonts stay cached; the least recently asked one
// that nobody holds goes first.
std::shared_ptr<ShapingFont> AcquireShapingFont(HDC dc, const LOGFONTW& logFont);
constexpr std::size_t MaxShapingFonts = 64;

// For tests: how many fonts the cache holds now.
std::size_t ShapingFontCount();
// Lets go of every cached font (when the module is unloaded).
void ForgetShapingFonts();
