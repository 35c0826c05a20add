// Clusters as a host sees them through the layout exports: a grapheme (what a
// reader takes for one character) is never split, whatever the platform's
// shaper made of it, so letter spacing never goes inside one (nor does a
// hit-test land inside one: it answers a cluster); letter spacing goes
// between Arabic letters exactly where the shaper did not join them.
#include "include/rwlib100.h"
#include "support/dib_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class GraphemeFlat : public ::testing::Test {
protected:
    GraphemeFlat() : canvas(600, 200), font(canvas.dc(), "DejaVu Sans", 24)
    {
        EXPECT_EQ(RW_RESULT_OK, RunewayPathFromSvg(L"M20 100 L2000 100", -1, &line, nullptr));
    }
    ~GraphemeFlat() override
    {
        RunewayLayoutFree(layout);
        RunewayPathFree(line);
    }
    void Make(const std::wstring& text, double letterSpacing = 0)
    {
        RunewayLayoutFree(layout);
        layout = nullptr;
        RW_LAYOUT_OPTIONS o = {};
        o.size = sizeof o;
        o.charAlign = CH_AL_BASELINE;
        o.letterSpacing = letterSpacing;
        ASSERT_EQ(RW_RESULT_OK,
                  RunewayLayoutCreate(canvas.dc(), line, text.c_str(), static_cast<INT32>(text.size()), &o, &layout));
    }
    std::vector<RW_CLUSTER> Clusters() const
    {
        INT32 needed = 0;
        EXPECT_EQ(RW_RESULT_OK, RunewayLayoutClusterCount(layout, &needed));
        std::vector<RW_CLUSTER> all(static_cast<size_t>(needed));
        EXPECT_EQ(RW_RESULT_OK, RunewayLayoutClusters(layout, all.data(), needed, &needed));
        return all;
    }
    // The clusters' text ranges (start, length), in text order.
    std::vector<std::pair<int, int>> Ranges() const
    {
        std::vector<std::pair<int, int>> ranges;
        for (const RW_CLUSTER& c : Clusters())
            ranges.emplace_back(c.textStart, c.textLength);
        std::sort(ranges.begin(), ranges.end());
        return ranges;
    }
    double Width() const
    {
        double width = -1;
        EXPECT_EQ(RW_RESULT_OK, RunewayLayoutWidth(layout, &width));
        return width;
    }
    std::vector<WORD> Glyphs() const
    {
        INT32 needed = 0;
        RunewayLayoutGlyphs(layout, nullptr, 0, &needed);
        std::vector<WORD> glyphs(static_cast<size_t>(needed));
        EXPECT_EQ(RW_RESULT_OK, RunewayLayoutGlyphs(layout, glyphs.data(), needed, &needed));
        return glyphs;
    }

    DibCanvas canvas;
    ScopedFont font;
    RW_PATH* line = nullptr;
    RW_LAYOUT* layout = nullptr;
};

} // namespace

// Each grapheme stands between "a" and "b"; the platform's shaper splits every
// one of them. The expected ranges are the graphemes of Unicode's rules.
TEST_F(GraphemeFlat, AGraphemeTheShaperSplitsIsOneClusterThatSpacingNeverEnters)
{
    const struct {
        const char* name;
        std::wstring grapheme;
    } cases[] = {
        {"Hebrew shin with shin dot and holam", L"\u05E9\u05C1\u05B9"},
        {"Vietnamese o with horn and dot below", L"o\u031B\u0323"},
        {"Thai ko kai, tone mark, sara am", L"\u0E01\u0E48\u0E33"},
        {"conjoining Hangul jamo", L"\u1100\u1161\u11A8"},
        {"emoji joined by ZWJ", L"\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {"emoji with a skin tone", L"\U0001F44D\U0001F3FD"},
        {"a flag of two regional indicators", L"\U0001F1EB\U0001F1F7"},
        {"heart with variation selector 16", L"\u2764\uFE0F"},
        {"ideograph with a variation selector of the supplement", L"\u845B\U000E0100"},
        {"CR LF", L"\r\n"},
    };
    const double spacing = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.grapheme.size());
        const std::wstring text = L"a" + c.grapheme + L"b";
        Make(text);
        const std::vector<std::pair<int, int>> wanted = {{0, 1}, {1, n}, {1 + n, 1}};
        EXPECT_EQ(wanted, Ranges());
        // Spacing goes between the three clusters only.
        const double natural = Width();
        Make(text, spacing);
        EXPECT_DOUBLE_EQ(natural + 2 * spacing, Width());
    }
}

TEST_F(GraphemeFlat, TwoFlagsInARowAreTwoClustersAndALigatureStaysWhole)
{
    Make(L"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA");
    const std::vector<std::pair<int, int>> flags = {{0, 4}, {4, 4}};
    EXPECT_EQ(flags, Ranges());
    // "ffi" is one glyph of DejaVu Sans: three graphemes in one cluster.
    Make(L"office");
    const std::vector<std::pair<int, int>> office = {{0, 1}, {1, 3}, {4, 1}, {5, 1}};
    EXPECT_EQ(office, Ranges());
}

// Whether two Arabic letters join is read here from the platform's shaper: a
// letter that joins comes back with another glyph than it has alone (or the
// pair as one ligature glyph). Letter spacing goes exactly where none changed.
TEST_F(GraphemeFlat, LetterSpacingGoesBetweenArabicLettersTheShaperDidNotJoin)
{
    // Alef, beh, dal, reh, waw do not join the letter after them; noon and lam
    // join on both sides; the tatweel joins both ways; ZWNJ keeps two apart.
    const std::wstring letters[] = {L"\u0627", L"\u0628", L"\u062F", L"\u0631",      L"\u0646",
                                    L"\u0648", L"\u0644", L"\u0640", L"\u0646\u200C"};
    const double spacing = 5;
    int joined = 0, apart = 0;
    for (const std::wstring& first : letters) {
        for (const std::wstring& second : letters) {
            if (first == L"\u0640" && second == first)
                continue; // one glyph in every form: the glyphs cannot tell
            const std::wstring pair = first + second;
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(first[0]) << " then U+"
                                            << static_cast<int>(second[0]));
            Make(first);
            std::vector<WORD> alone = Glyphs();
            Make(second);
            const std::vector<WORD> secondAlone = Glyphs();
            alone.insert(alone.end(), secondAlone.begin(), secondAlone.end());
            Make(pair);
            std::vector<WORD> together = Glyphs();
            std::sort(alone.begin(), alone.end());
            std::sort(together.begin(), together.end());
            const bool shaperJoined = alone != together;
            (shaperJoined ? joined : apart)++;
            const double natural = Width();
            Make(pair, spacing);
            EXPECT_DOUBLE_EQ(natural + (shaperJoined ? 0 : spacing), Width()) << (shaperJoined ? "joined" : "apart");
        }
    }
    // Both kinds were seen, plenty of each.
    EXPECT_GT(joined, 15);
    EXPECT_GT(apart, 15);
    // Latin and Hebrew letters stand apart.
    for (const wchar_t* text : {L"ab", L"\u05E9\u05DC"}) {
        Make(text);
        const double natural = Width();
        Make(text, spacing);
        EXPECT_DOUBLE_EQ(natural + spacing, Width()) << "text " << static_cast<int>(text[0]);
    }
}
