#include "reliability/hostile/hostile_child.h"

#include "reliability/hostile/hostile_calls.h"
#include "support/gdi_slots.h"
#include "support/recording_handler.h"

#include <cstdio>
#include <cstdlib>

namespace Hostile {

namespace {

FILE* JournalFile = nullptr;

// A fault the library let through ends the process, but names itself first.
LONG WINAPI NoteCrash(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* r = info->ExceptionRecord;
    HMODULE module = nullptr;
    char name[MAX_PATH] = "?";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<const char*>(r->ExceptionAddress), &module))
        GetModuleFileNameA(module, name, sizeof name);
    const char* base = strrchr(name, '\\');
    fprintf(JournalFile, "CRASH exception 0x%08lX in %s+0x%llX\n", static_cast<unsigned long>(r->ExceptionCode),
            base ? base + 1 : name,
            static_cast<unsigned long long>(reinterpret_cast<const char*>(r->ExceptionAddress) -
                                            reinterpret_cast<const char*>(module)));
    fflush(JournalFile);
    TerminateProcess(GetCurrentProcess(), r->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

// The character-place mark's brush stays in the library's brush cache for
// good once made: make it before counting, so that it does not look like a
// leak. The mark frames an outline, so the face must be one that has outlines.
void WarmBrushCache()
{
    Ref<IRW_Defaults> defaults = Defaults();
    VARIANT_BOOL was = 0;
    defaults->get_ShowCharPlace(&was);
    defaults->put_ShowCharPlace(1);
    DibCanvas canvas(40, 40);
    ScopedFont font(canvas.dc(), "Arial", 16);
    RunewayByLine(canvas.dc(), 5, 5, 0, 0, 0, 0, 0, nullptr, "x", -1);
    defaults->put_ShowCharPlace(was);
}

// The fonts shaped for layouts stay in a process-wide cache of a fixed size:
// filled to the brim before counting and again after the run, it holds the
// same number of fonts both times, so that only a leak changes the count.
// Text is shaped at one reference size whatever its height, so the fonts
// differ by weight.
void FillShapingFontCache()
{
    DibCanvas canvas(40, 40);
    RW_PATH* path = nullptr;
    if (RunewayPathFromSvg(L"M0 20 L40 20", -1, &path, nullptr) != RW_RESULT_OK)
        return;
    for (int height = 1; height <= 80; ++height) {
        LOGFONTA lf = {};
        lf.lfHeight = -height;
        lf.lfWeight = height * 10;
        lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
        HFONT font = CreateFontIndirectA(&lf);
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        RW_LAYOUT* layout = nullptr;
        if (RunewayLayoutCreate(canvas.dc(), path, L"x", -1, nullptr, &layout) == RW_RESULT_OK)
            RunewayLayoutFree(layout);
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
    }
    RunewayPathFree(path);
}

// Calls made on one metafile DC before a fresh one replaces it, so that its
// records do not pile up: RW_HOSTILE_METAFILE_CALLS, 0 for one DC throughout.
uint64_t MetafileCalls()
{
    const char* v = getenv("RW_HOSTILE_METAFILE_CALLS");
    return v && *v ? strtoull(v, nullptr, 0) : 500;
}

} // namespace

int RunChild(uint64_t seed, uint64_t first, uint64_t count, const char* journalPath)
{
    JournalFile = fopen(journalPath, "w");
    if (!JournalFile)
        return 2;
    SetUnhandledExceptionFilter(NoteCrash);
    SetErrorHandler(RecordingHandler); // reports are recorded, never shown
    Journal journal(JournalFile);

    WarmBrushCache();
    FillShapingFontCache();
    const SavedDefaults defaults;
    DibCanvas before(300, 220);
    DrawFixedPicture(before);
    if (before.CountWhere([](COLORREF c) { return c != RGB(255, 255, 255); }) < 200)
        journal.Note("PICTURE the fixed picture drawn before the run is (nearly) blank");
    const int freeBefore = static_cast<int>(FreeGdiSlots());

    long long reports = 0;
    {
        World world;
        const uint64_t metafileCalls = MetafileCalls();
        for (uint64_t i = first; i < first + count; ++i) {
            if (metafileCalls && i % metafileCalls == 0)
                world.RenewMetafile();
            Recorded = {};
            RunCall(seed, i, world, journal);
            reports += Recorded.calls;
        }
    }
    Recorded = {};
    FillShapingFontCache();

    defaults.Restore();
    const int freeAfter = static_cast<int>(FreeGdiSlots());
    if (freeAfter != freeBefore)
        journal.Note(Format("LEAK free GDI handle slots %d before the run, %d after", freeBefore, freeAfter));
    DibCanvas after(300, 220);
    DrawFixedPicture(after);
    if (!after.SameAs(before))
        journal.Note("PICTURE the fixed picture drawn after the run differs from the one drawn before");
    const int* a = journal.FlatAnswers();
    journal.Note(Format("DONE %llu calls, %lld reports, flat answers 0:%d 1:%d 2:%d 3:%d, layouts made %d drawn %d, "
                        "%d free GDI slots",
                        static_cast<unsigned long long>(count), reports, a[0], a[1], a[2], a[3], journal.LayoutsMade(),
                        journal.LayoutsDrawn(), freeAfter));
    fclose(JournalFile);
    return 0;
}

} // namespace Hostile
