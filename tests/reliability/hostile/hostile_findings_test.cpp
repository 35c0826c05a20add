// Calls the hostile run found to end the process, each reduced to the few
// values that matter, with the answer the library now gives.
#include "support/com_client.h"
#include "support/dib_canvas.h"
#include "support/recording_handler.h"

namespace {

// Arial, -32768 high and 65536 wide: turned by about half a radian, its glyph
// outline faulted inside the platform's rasteriser (a write page fault in the
// font library under the text output), which no handler in the process sees.
// Its cell is far beyond the size the library hands to GDI: skipped.
HFONT HugeWideArial()
{
    LOGFONTA lf = {};
    lf.lfHeight = -32768;
    lf.lfWidth = 65536;
    lf.lfCharSet = ANSI_CHARSET;
    lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
    return CreateFontIndirectA(&lf);
}

constexpr double HalfRadian = 0.5536;

} // namespace

TEST(HostileFindings, HugeWideFontTurnedAlongALine)
{
    Recorded = {};
    SetErrorHandler(RecordingHandler);
    DibCanvas canvas(160, 120);
    HFONT font = HugeWideArial();
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    HRGN region = nullptr;
    EXPECT_EQ(RunewayByLine(canvas.dc(), 10, 10, HalfRadian, 3, 0, 1, CO_DIR_ORT, &region, "Q", -1),
              RW_RESULT_NOT_DRAWN);
    EXPECT_EQ(region, nullptr);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    EXPECT_EQ(canvas.InkBounds().right, 0);
    EXPECT_EQ(Recorded.calls, 0) << "a skipped character is not reported";
}

TEST(HostileFindings, HugeWideFontTurnedByAngleShiftThroughCom)
{
    SetErrorHandler(RecordingHandler);
    DibCanvas canvas(160, 120);
    auto server = Server();
    Ref<ILogFont> logFont;
    ASSERT_EQ(server->get_LogFont(logFont.out()), S_OK);
    logFont->put_Height(-32768);
    logFont->put_Width(65536);
    Bstr arial(L"Arial");
    logFont->put_FaceName(arial);
    server->put_AngleShift(HalfRadian);
    Ref<IRegion> region;
    EXPECT_EQ(server->DrawChar(AsHdc(canvas.dc()), 'Q', 0, region.out()), S_OK);
    EXPECT_EQ(canvas.InkBounds().right, 0);
}
