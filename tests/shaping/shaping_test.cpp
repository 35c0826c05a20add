// Shaping by the platform's script processor: clusters, visual order,
// kerning added only where shaping gave none, font fallback per run.
#include "shaping/font_fallback.h"
#include "shaping/itemize.h"
#include "shaping/shaped_text.h"
#include "shaping/shaping_font.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <cwchar>
#include <thread>
#include <string>
#include <utility>
#include <vector>

namespace {

LOGFONTW Font(const wchar_t* face, LONG height = -40)
{
    LOGFONTW font = {};
    font.lfHeight = height;
    font.lfQuality = ANTIALIASED_QUALITY;
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

class Shaping : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(dc_, nullptr); }
    void TearDown() override { DeleteDC(dc_); }

    sShapedText Shape(const wchar_t* face, const std::wstring& text)
    {
        sShapedText shaped;
        EXPECT_TRUE(ShapeText(dc_, Font(face), text.c_str(), static_cast<int32_t>(text.size()), &shaped));
        return shaped;
    }
    // The clusters' text ranges, left to right.
    static std::vector<std::pair<int, int>> Ranges(const sShapedText& shaped)
    {
        std::vector<std::pair<int, int>> ranges;
        for (const sShapedCluster& c : shaped.Clusters)
            ranges.emplace_back(c.TextStart, c.TextEnd);
        return ranges;
    }
    // The glyph a font shows for a character it lacks.
    WORD MissingGlyph(const LOGFONTW& font)
    {
        const std::shared_ptr<ShapingFont> shaping = AcquireShapingFont(dc_, font);
        ShapingFont::Use use(*shaping, dc_);
        SCRIPT_FONTPROPERTIES properties = {};
        properties.cBytes = sizeof properties;
        EXPECT_EQ(S_OK, ScriptGetFontProperties(dc_, use.Cache(), &properties));
        return properties.wgDefault;
    }

    HDC dc_ = CreateCompatibleDC(nullptr);
};

TEST_F(Shaping, ClustersHoldWhatMayNotBeSplitAndComeInVisualOrder)
{
    using Ranges_ = std::vector<std::pair<int, int>>;
    const struct {
        const char* name;
        const wchar_t* face;
        std::wstring text;
        Ranges_ clusters; // left to right
        size_t glyphs;
        bool baseRtl;
    } cases[] = {
        {"ligature fi", L"DejaVu Sans", L"fi", {{0, 2}}, 1, false},
        {"Devanagari syllables",
         L"Lohit Devanagari",
         L"\u0928\u092E\u0938\u094D\u0924\u0947",
         {{0, 1}, {1, 2}, {2, 6}},
         5,
         false},
        // Joined, lam-alef a ligature, laid right to left.
        {"Arabic", L"DejaVu Sans", L"\u0633\u0644\u0627\u0645", {{3, 4}, {1, 3}, {0, 1}}, 3, true},
        // Numbers after Hebrew take its embedding: "abc 123 <Hebrew reversed>".
        {"bidirectional",
         L"DejaVu Sans",
         L"abc \u05E9\u05DC\u05D5\u05DD 123",
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {9, 10}, {10, 11}, {11, 12}, {8, 9}, {7, 8}, {6, 7}, {5, 6}, {4, 5}},
         12,
         false},
        {"combining accent", L"DejaVu Sans", L"e\u0301", {{0, 2}}, 2, false},
        {"surrogate pair", L"DejaVu Sans", L"\U0001D538x", {{0, 2}, {2, 3}}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const sShapedText shaped = Shape(c.face, c.text);
        EXPECT_EQ(c.clusters, Ranges(shaped));
        EXPECT_EQ(c.glyphs, shaped.Glyphs.size());
        EXPECT_EQ(c.baseRtl, shaped.BaseRtl);
        // The clusters share out the glyphs, left to right, each its own.
        int32_t next = 0;
        for (const sShapedCluster& cluster : shaped.Clusters) {
            EXPECT_EQ(next, cluster.GlyphStart);
            EXPECT_LT(cluster.GlyphStart, cluster.GlyphEnd);
            next = cluster.GlyphEnd;
        }
        EXPECT_EQ(static_cast<int32_t>(shaped.Glyphs.size()), next);
        ASSERT_EQ(1u, shaped.Fonts.size()) << "no fallback needed";
        const WORD missing = MissingGlyph(shaped.Fonts[0]);
        for (WORD g : shaped.Glyphs)
            EXPECT_NE(missing, g);
    }
}

TEST_F(Shaping, EachClusterSaysWhetherItJoinsTheOneOnItsRight)
{
    // Beh joins reh; reh joins nothing after it; a space joins nothing. Right
    // to left, the cluster on the left of a joined pair is the later letter.
    const sShapedText arabic = Shape(L"DejaVu Sans", L"\u0628\u0631\u0646 \u0628");
    std::vector<std::pair<int, bool>> joins; // (text start, joins next) left to right
    for (const sShapedCluster& c : arabic.Clusters)
        joins.emplace_back(c.TextStart, c.JoinsNext);
    const std::vector<std::pair<int, bool>> wanted = {{4, false}, {3, false}, {2, false}, {1, true}, {0, false}};
    EXPECT_EQ(wanted, joins);
    // Latin, Hebrew and Thaana letters stand apart.
    for (const sShapedCluster& c : Shape(L"DejaVu Sans", L"abc \u05E9 \u078B\u0789").Clusters)
        EXPECT_FALSE(c.JoinsNext) << "cluster at " << c.TextStart;
}

TEST_F(Shaping, KerningPairsTightenAVAndAreNotAppliedTwice)
{
    const sShapedText av = Shape(L"DejaVu Sans", L"AV");
    const sShapedText aa = Shape(L"DejaVu Sans", L"AA");
    EXPECT_LT(av.Width(), aa.Width());

    // At least the glyphs' own widths less the font's pair, once.
    const std::shared_ptr<ShapingFont> font = AcquireShapingFont(dc_, Font(L"DejaVu Sans"));
    ShapingFont::Use use(*font, dc_);
    INT widths[2] = {};
    ASSERT_TRUE(GetCharWidthI(dc_, 0, 2, const_cast<WORD*>(av.Glyphs.data()), widths));
    const int pair = use.Kerning(L'A', L'V');
    ASSERT_LT(pair, 0) << "DejaVu Sans kerns AV";
    EXPECT_GE(av.Width(), widths[0] + widths[1] + pair);
}

TEST_F(Shaping, RunsTheFontLacksAreShapedWithAnInstalledFaceThatHasThem)
{
    const struct {
        const char* name;
        std::wstring text;
        int32_t fallbackStart; // the first character of the run that falls back
    } cases[] = {
        {"Devanagari in a Latin font", L"ab \u0928\u092E\u0938\u094D\u0924\u0947", 3},
        {"a mathematical letter DejaVu Sans lacks", L"x\U0001D400", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const sShapedText shaped = Shape(L"DejaVu Sans", c.text);
        ASSERT_EQ(2u, shaped.Fonts.size());
        EXPECT_STRNE(L"DejaVu Sans", shaped.Fonts[1].lfFaceName);
        for (const sShapedCluster& cluster : shaped.Clusters) {
            EXPECT_EQ(cluster.TextStart >= c.fallbackStart ? 1 : 0, cluster.Font) << "cluster at " << cluster.TextStart;
            const WORD missing = MissingGlyph(shaped.Fonts[cluster.Font]);
            for (int32_t g = cluster.GlyphStart; g < cluster.GlyphEnd; ++g)
                EXPECT_NE(missing, shaped.Glyphs[g]) << "an empty box at cluster " << cluster.TextStart;
        }
    }
    EXPECT_EQ(L"Lohit Devanagari", DocumentedFallbackFace(0x0928));
}

TEST_F(Shaping, UnpairedSurrogatesAreShapedAsReplacementCharacters)
{
    const sShapedText shaped = Shape(L"DejaVu Sans", std::wstring(L"a\xD800"
                                                                  L"b"));
    EXPECT_EQ(L"a\uFFFDb", shaped.Text);
    EXPECT_EQ(3u, shaped.Clusters.size());
}

TEST_F(Shaping, EmptyTextAndAnUnusableDc)
{
    sShapedText shaped;
    EXPECT_TRUE(ShapeText(dc_, Font(L"DejaVu Sans"), L"", 0, &shaped));
    EXPECT_TRUE(shaped.Clusters.empty());
    EXPECT_FALSE(ShapeText(dc_, Font(L"DejaVu Sans"), L"abc", -1, &shaped));
    EXPECT_FALSE(ShapeText(reinterpret_cast<HDC>(0x1234), Font(L"DejaVu Sans"), L"abc", 3, &shaped));
    EXPECT_TRUE(shaped.Clusters.empty());
}

// Threads share the fonts and their script caches; each shapes on its own DC.
TEST_F(Shaping, ThreadsShapingAtOnceGetTheSingleThreadedResult)
{
    const std::wstring texts[] = {L"office AV", L"\u0633\u0644\u0627\u0645 abc",
                                  L"\u0928\u092E\u0938\u094D\u0924\u0947 x\U0001D400"};
    std::vector<sShapedText> expected;
    for (const std::wstring& text : texts)
        expected.push_back(Shape(L"DejaVu Sans", text));

    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            HDC dc = CreateCompatibleDC(nullptr);
            for (int round = 0; round < 200; ++round) {
                const std::size_t k = static_cast<std::size_t>(round) % 3;
                sShapedText shaped;
                if (!ShapeText(dc, Font(L"DejaVu Sans"), texts[k].c_str(), static_cast<int32_t>(texts[k].size()),
                               &shaped) ||
                    shaped.Glyphs != expected[k].Glyphs || shaped.Advances != expected[k].Advances ||
                    Ranges(shaped) != Ranges(expected[k]))
                    ++mismatches;
            }
            DeleteDC(dc);
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(0, mismatches.load());
}

// Shaped texts are kept for the next call: what comes back is what shaping
// gave, and only for the same text, font and base direction.
TEST_F(Shaping, AKeptShapingServesOnlyTheSameTextFontAndDirection)
{
    auto shape = [&](HDC dc, const LOGFONTW& font, const std::wstring& text, int base) {
        sShapedText shaped;
        EXPECT_TRUE(ShapeText(dc, font, text.c_str(), static_cast<int32_t>(text.size()), &shaped, base));
        return shaped;
    };
    // What a text's shaping decides, as one comparable row.
    auto summary = [](const sShapedText& s) {
        std::vector<long long> row = {static_cast<long long>(s.Scale * 1e9), s.BaseRtl,
                                      static_cast<long long>(s.Fonts.size())};
        for (std::size_t g = 0; g < s.Glyphs.size(); ++g)
            row.insert(row.end(), {s.Glyphs[g], s.Advances[g], s.Offsets[g].du, s.Offsets[g].dv});
        for (const sShapedCluster& c : s.Clusters)
            row.insert(row.end(), {c.TextStart, c.TextEnd, c.GlyphStart, c.GlyphEnd, c.Advance, c.Font, c.Rtl});
        return row;
    };
    const std::wstring text = L"office AV \u05E9\u05DC\u05D5\u05DD";
    const auto first = summary(shape(dc_, Font(L"DejaVu Sans"), text, -1));
    EXPECT_EQ(first, summary(shape(dc_, Font(L"DejaVu Sans"), text, -1)));
    EXPECT_NE(first, summary(shape(dc_, Font(L"DejaVu Sans"), text, 1))) << "right to left";
    EXPECT_NE(first, summary(shape(dc_, Font(L"DejaVu Serif"), text, -1))) << "another face";
    EXPECT_NE(first, summary(shape(dc_, Font(L"DejaVu Sans"), text + L"x", -1))) << "another text";

    EXPECT_NE(first, summary(shape(dc_, Font(L"DejaVu Sans", -30), text, -1))) << "another size";
}

TEST_F(Shaping, TheFontCacheStaysBounded)
{
    for (int height = 1; height <= static_cast<int>(MaxShapingFonts) + 20; ++height) {
        sShapedText shaped;
        ASSERT_TRUE(ShapeText(dc_, Font(L"DejaVu Sans", -height), L"a", 1, &shaped));
    }
    EXPECT_LE(ShapingFontCount(), MaxShapingFonts);
}

} // namespace

namespace {

int itemizeCalls = 0;

// The platform's call, out of memory however much room it is given.
HRESULT WINAPI ItemizeOutOfMemory(const WCHAR*, int, int, const SCRIPT_CONTROL*, const SCRIPT_STATE*, SCRIPT_ITEM*,
                                  int*)
{
    ++itemizeCalls;
    return E_OUTOFMEMORY;
}

} // namespace

// A lasting allocation failure in the platform's itemizer ends in out of
// memory after the largest buffer, however long the text; never a loop.
TEST(Itemize, ALastingAllocationFailureAnswersOutOfMemory)
{
    for (const std::size_t length : {std::size_t(1), std::size_t(14), std::size_t(15), std::size_t(1000)}) {
        itemizeCalls = 0;
        EXPECT_THROW(Itemize(std::wstring(length, L'a'), false, ItemizeOutOfMemory), std::bad_alloc) << length;
        EXPECT_LE(itemizeCalls, 2) << length;
    }
    const std::vector<SCRIPT_ITEM> items = Itemize(L"abc \x05D0\x05D1", false);
    ASSERT_GE(items.size(), 3u) << "a Latin and a Hebrew item at least, then the end";
    EXPECT_EQ(items.back().iCharPos, 6);
}
