// Calls the hostile run found to end the process, each reduced to the few
// values that matter. Disabled until the library keeps them away from the
// platform; enable each with its fix.
#include "com/com_client.h"
#include "support/dib_canvas.h"
#include "support/recording_handler.h"

namespace {

// Arial, -32768 high and 65536 wide: turned by about half a radian, its glyph
// outline faults inside the platform's rasteriser (a write page fault in the
// font library under the text output), which no handler in the process sees.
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

TEST(HostileFindings, DISABLED_HugeWideFontTurnedAlongALine)
{
    SetErrorHandler(RecordingHandler);
    DibCanvas canvas(160, 120);
    HFONT font = HugeWideArial();
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    const INT32 result = RunewayByLine(canvas.dc(), 10, 10, HalfRadian, 3, 0, 1, CO_DIR_ORT, nullptr, "Q", -1);
    EXPECT_TRUE(result == RW_RESULT_DRAWN || result == RW_RESULT_NOT_DRAWN) << result;
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
}

TEST(HostileFindings, DISABLED_HugeWideFontTurnedByAngleShiftThroughCom)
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
}
