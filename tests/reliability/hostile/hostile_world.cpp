/*
 * Sets up the device contexts, fonts and default settings that the hostile calls work on, and
 * draws the picture that shows whether drawing still works. World keeps its targets and their
 * original fonts in two arrays matched by index, which font selection, metafile renewal and
 * teardown all rely on. The targets stay in place for World's lifetime, so a pointer to one
 * remains good even when the DC inside it is replaced. Process-wide defaults are saved and
 * restored apart from World, each time through a newly fetched defaults object.
 */
#include "reliability/hostile/hostile_world.h"

namespace Hostile {

namespace {

HDC NewMetafile()
{
    return CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
}

// An enhanced metafile DC is not ended with DeleteDC: closing it yields a metafile handle, and
// that handle must be deleted in its turn.
void DropMetafile(HDC dc)
{
    if (dc)
        DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

// The handle is returned after its deletion on purpose, as a non-null value that no longer names a
// DC.
HDC DeletedDc()
{
    HDC dc = CreateCompatibleDC(nullptr);
    DeleteDC(dc);
    return dc;
}

// A positive height asks for the cell height and a negative one for the character height, so 16
// and -40 differ in kind as well as in size.
HFONT TrueTypeFont(int height)
{
    LOGFONTA lf = {};
    lf.lfHeight = height;
    lf.lfCharSet = ANSI_CHARSET;
    lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
    return CreateFontIndirectA(&lf);
}

} // namespace

const char* KindName(eKind kind)
{
    switch (kind) {
    case eKind::Trace: return "trace";
    case eKind::Line: return "line";
    case eKind::Circle: return "circle";
    case eKind::Curve: return "curve";
    }
    return "?";
}

World::World() : canvas_(160, 120), scaled_(160, 120)
{
    // One logical unit is 4 device units, y flipped: modest logical values
    // land far out in device space.
    SetMapMode(scaled_.dc(), MM_ANISOTROPIC);
    // The extents take effect only because the mapping mode was set first; in the fixed modes GDI
    // ignores them. With the origin below at (80, 60), logical (10, 10) lands on device (120, 20),
    // and logical x = 20 already reaches 160, just past the canvas.
    SetWindowExtEx(scaled_.dc(), 1, 1, nullptr);
    SetViewportExtEx(scaled_.dc(), 4, -4, nullptr);
    SetViewportOrgEx(scaled_.dc(), 80, 60, nullptr);
    bareMemory_ = CreateCompatibleDC(nullptr); // its 1x1 monochrome bitmap
    metafile_ = NewMetafile();
    trueType_[0] = TrueTypeFont(16);
    trueType_[1] = TrueTypeFont(-40);
    targets_ = {
        {"null DC", nullptr, false},
        {"deleted DC", DeletedDc(), false},
        {"a pen as DC", reinterpret_cast<HDC>(GetStockObject(BLACK_PEN)), false},
        {"DIB memory DC", canvas_.dc(), true},
        {"bare memory DC", bareMemory_, true},
        {"metafile DC", metafile_, true},
        {"scaled flipped DC", scaled_.dc(), true},
    };
    // Targets that take no font still get a null entry, which keeps both arrays aligned by index.
    for (const auto& t : targets_)
        ownFonts_.push_back(t.selectsFonts ? GetCurrentObject(t.dc, OBJ_FONT) : nullptr);
    *defaults_.out() = Defaults().detach();
}

World::~World()
{
    ReleasePool();
    for (auto& l : layouts_)
        RunewayLayoutFree(l.layout);
    for (auto& p : paths_)
        RunewayPathFree(p.path);
    defaults_.reset();
    // GDI needs a font out of every DC before it is deleted, so the original fonts go back before
    // the metafile and memory DC are dropped and the TrueType fonts deleted.
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].selectsFonts)
            SelectObject(targets_[i].dc, ownFonts_[i]);
    DropMetafile(metafile_);
    DeleteDC(bareMemory_);
    for (HFONT f : trueType_)
        DeleteObject(f);
}

const char* World::SelectFont(const sTarget& target, uint64_t callIndex, int pick)
{
    // The index comes from pointer arithmetic, so the target must be an element of Targets(), not
    // a copy of one. Call 6 then selects the own font; call 7 with pick 2 selects "Arial 16". The
    // name is returned even for a target that takes no font.
    const size_t i = static_cast<size_t>(&target - targets_.data());
    if (callIndex % 2 == 0) {
        if (target.selectsFonts)
            SelectObject(target.dc, ownFonts_[i]);
        return "own font";
    }
    if (target.selectsFonts)
        SelectObject(target.dc, trueType_[pick & 1]);
    return (pick & 1) ? "Arial -40" : "Arial 16";
}

void World::RenewMetafile()
{
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].dc == metafile_) {
            // The target entry and its saved font must change along with the handle; otherwise
            // later calls would draw on the closed DC, and teardown would select the old DC's font
            // into the new one.
            DropMetafile(metafile_);
            metafile_ = NewMetafile();
            targets_[i].dc = metafile_;
            ownFonts_[i] = GetCurrentObject(metafile_, OBJ_FONT);
        }
}

void World::ReleasePool()
{
    for (auto& p : pool_) {
        p.object.reset();
        p.knots = "none";
    }
}

void DrawFixedPicture(DibCanvas& canvas)
{
    canvas.Clear();
    ScopedFont font(canvas.dc(), "Arial", 18);
    const RW_KNOT knots[4] = {{10, 190}, {90, 120}, {180, 200}, {290, 130}};
    HRGN region = nullptr;
    RunewayByLine(canvas.dc(), 10, 30, 0.1, 1, 0, 1, 1, &region, "fixed picture", -1);
    DeleteObject(region);
    RunewayByCircle(canvas.dc(), 150, 100, 45, 0, 1, 1, 0, 1, 1, nullptr, "round about", -1);
    RunewayByCurve(canvas.dc(), 4, knots, 1, 3, 2, 0, 1, 1, nullptr, "on the curve", -1);
    // From here a COM failure just ends the picture early: the three flat drawings stay and the
    // COM text is missing, which a pixel comparison can show.
    Ref<ITextByTrace> server;
    if (GetServer(server.out()) != S_OK)
        return;
    Ref<ITextByLine> line;
    if (server->QueryInterface(IID_ITextByLine, reinterpret_cast<void**>(line.out())) != S_OK)
        return;
    VARIANT_BOOL placed = 0;
    line->SetBasePoint(20, 80, &placed);
    line->put_DirAngle(-0.2);
    Bstr text(L"through COM");
    Ref<IRegion> drawn;
    line->DrawString(AsHdc(canvas.dc()), text, -1, 1, drawn.out());
}

// The result is empty if the server or its defaults interface can't be had, so callers test it
// before use.
Ref<IRW_Defaults> Defaults()
{
    Ref<ITextByTrace> server;
    Ref<IRW_Defaults> defaults;
    if (GetServer(server.out()) == S_OK)
        server->QueryInterface(IID_IRW_Defaults, reinterpret_cast<void**>(defaults.out()));
    return defaults;
}

SavedDefaults::SavedDefaults()
{
    auto d = Defaults();
    if (!d)
        return;
    d->get_DefInterspace(&interspace_);
    d->get_DefTextColor(&textColor_);
    d->get_DefDirection(&direction_);
    d->get_ShowTrace(&trace_);
    d->get_ShowOrigin(&origin_);
    d->get_ShowCharPlace(&charPlace_);
    d->get_DefCharAligment(&charAlign_);
    d->get_DefTextAligment(&textAlign_);
    d->get_DefOrientation(&orientation_);
    d->get_DefAngleShift(&angleShift_);
    Ref<ILogFont> f;
    if (d->get_DefLogFont(f.out()) != S_OK || !f)
        return;
    f->get_Height(&height_);
    f->get_Width(&width_);
    f->get_Weight(&weight_);
    f->get_Italic(&italic_);
    f->get_Underline(&underline_);
    f->get_StrikeOut(&strikeOut_);
    f->get_CharSet(&charSet_);
    f->get_OutPrecision(&outPrecision_);
    f->get_ClipPrecision(&clipPrecision_);
    f->get_Quality(&quality_);
    f->get_PitchAndFamily(&pitchAndFamily_);
    BSTR face = nullptr;
    f->get_FaceName(&face);
    face_ = Take(face);
}

void SavedDefaults::Restore() const
{
    auto d = Defaults();
    if (!d)
        return;
    d->put_DefInterspace(interspace_);
    d->put_DefTextColor(textColor_);
    d->put_DefDirection(direction_);
    d->put_ShowTrace(trace_);
    d->put_ShowOrigin(origin_);
    d->put_ShowCharPlace(charPlace_);
    d->put_DefCharAligment(charAlign_);
    d->put_DefTextAligment(textAlign_);
    d->put_DefOrientation(orientation_);
    d->put_DefAngleShift(angleShift_);
    // No setter hands the font back to the defaults: the values are written straight into the
    // object that get_DefLogFont returns, so this relies on that object being the live default
    // font.
    Ref<ILogFont> f;
    if (d->get_DefLogFont(f.out()) != S_OK || !f)
        return;
    f->put_Height(height_);
    f->put_Width(width_);
    f->put_Weight(weight_);
    f->put_Italic(italic_);
    f->put_Underline(underline_);
    f->put_StrikeOut(strikeOut_);
    f->put_CharSet(charSet_);
    f->put_OutPrecision(outPrecision_);
    f->put_ClipPrecision(clipPrecision_);
    f->put_Quality(quality_);
    f->put_PitchAndFamily(pitchAndFamily_);
    Bstr face(face_.c_str());
    f->put_FaceName(face);
}

} // namespace Hostile
