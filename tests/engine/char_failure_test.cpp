// A character whose DC refuses a setting, and a character whose outline the
// DC cannot take: what is drawn, what is reported, and that the caller's DC
// gets back everything the engine selected.
#include "engine/defaults.h"
#include "engine/text_by_line.h"
#include "gdi/brush_cache.h"
#include "engine/reference_text.h"
#include "support/dib_canvas.h"
#include "support/scoped_handler.h"

#include <gtest/gtest.h>

#include <string>

using From_OWL::TGdiObject;
using From_OWL::TRegion;

namespace {

clsTextByLine LineAt(float x, float y)
{
    clsTextByLine line;
    line.LogFont = TestFont();
    line.SetBasePoint(sPointF{x, y});
    line.CharAlign = CH_AL_TOP;
    line.Interspace = 3;
    return line;
}

} // namespace

// SetTextColor answers the previous colour, and CLR_INVALID means failure:
// a DC whose text colour is CLR_INVALID makes the colour step fail once.
// The character is skipped but its advance is kept, the DC gets its font
// back, and the next character is drawn where it belongs.
TEST(CharacterFailure, RefusedColourSkipsTheCharacterAndRestoresTheDc)
{
    DibCanvas canvas(200, 60);
    DibCanvas expected(200, 60);
    ScopedFont font(canvas.dc(), "Liberation Serif", 20);
    SetTextColor(canvas.dc(), CLR_INVALID);

    clsTextByLine line = LineAt(20, 20);
    line.TextColor = RGB(0, 0, 160);
    TRegion region;
    EXPECT_FALSE(line.DrawString(canvas.dc(), "AB", 2, &region));
    EXPECT_EQ(canvas.CountWhere([](COLORREF c) { return c != RGB(255, 255, 255); }), 0) << "nothing was drawn";
    RECT box;
    EXPECT_EQ(GetRgnBox(region.Handle(), &box), NULLREGION);
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), font.handle());
    EXPECT_FALSE(TGdiObject::TableExists()) << "every font the engine made is released";

    // The failed step did set the colour: the next character draws.
    ASSERT_TRUE(line.DrawChar(canvas.dc(), 'B', nullptr));
    {
        clsTextByLine reference = LineAt(20, 20);
        reference.TextColor = RGB(0, 0, 160);
        reference.DrawChar(expected.dc(), 'A', nullptr);
        expected.Clear();
        reference.DrawChar(expected.dc(), 'B', nullptr);
    }
    EXPECT_TRUE(canvas.SameAs(expected)) << "B sits after the skipped A";
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), font.handle());
    ResetDefaults();
}

// A metafile DC records text but cannot open a path: the outline fails with
// the system's error code, which is reported with the character (as a signed
// byte); the visible text is still output and no path bracket stays open.
TEST(CharacterFailure, OutlineFailureIsReportedWithTheSystemError)
{
    const struct {
        const char* what;
        bool wantRegion;
        bool showCharPlace;
        char c;
        int reported;
    } cases[] = {
        {"result region", true, false, 'x', 'x'},
        {"character frame", false, true, 'x', 'x'},
        {"byte above 127", true, false, '\xE9', -23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HDC meta = CreateMetaFileA(nullptr);
        ASSERT_NE(meta, nullptr);
        SetLastError(0);
        ASSERT_FALSE(BeginPath(meta)) << "this DC kind no longer shows the failure";
        const int code = static_cast<int>(GetLastError());
        ASSERT_NE(code, 0);

        ScopedHandler handler(RecordingHandler);
        ShowCharPlace = c.showCharPlace;
        clsTextByLine line = LineAt(10, 10);
        TRegion region;
        EXPECT_TRUE(line.DrawChar(meta, c.c, c.wantRegion ? &region : nullptr));
        ShowCharPlace = false;
        ASSERT_EQ(Recorded.all.size(), 1u);
        EXPECT_EQ(Recorded.all[0].format, "%sDrawChar (..., c '%c') GetLastError () = %d");
        EXPECT_EQ(Recorded.all[0].texts, std::vector<std::string>{""});
        EXPECT_EQ(Recorded.all[0].ints, (std::vector<int>{c.reported, code}));
        EXPECT_FALSE(TGdiObject::TableExists());

        HMETAFILE recorded = CloseMetaFile(meta);
        ASSERT_NE(recorded, nullptr);
        DeleteMetaFile(recorded);
    }
    From_OWL::BrushCache::Clear();
    ResetDefaults();
}
