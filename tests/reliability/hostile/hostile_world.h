// What the hostile run draws on and with: device contexts good and bad, the
// fonts selected into them, the pool of live COM objects, and the two probes
// of the process's health (free GDI handle slots, a fixed picture).
#pragma once

#include "support/com_client.h"
#include "support/dib_canvas.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace Hostile {

// A device context handed to the library, and what it is.
struct sTarget {
    const char* name;
    HDC dc;
    bool selectsFonts; // a real DC: a font can be selected into it
};

enum class eKind { Trace, Line, Circle, Curve };
const char* KindName(eKind kind);

// A live text object, as the interface it was obtained for.
struct sPoolObject {
    eKind kind = eKind::Trace;
    Ref<ITextByTrace> object;   // an ITextByLine/Circle/Curve pointer when kind says so
    std::string knots = "none"; // the last SetKnots, to describe the object
};

// A live path and how it was made, to describe the calls that use it.
struct sPathSlot {
    RW_PATH* path = nullptr;
    std::string how = "none";
};

// A live layout and the target it was made on: drawing on another mapping
// is refused, on its own one is not.
struct sLayoutSlot {
    RW_LAYOUT* layout = nullptr;
    const sTarget* madeOn = nullptr;
    std::string how = "none";
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const std::vector<sTarget>& Targets() const { return targets_; }
    // Selects the DC's own font (even calls) or a TrueType face (odd calls);
    // answers which one, for the call's description.
    const char* SelectFont(const sTarget& target, uint64_t callIndex, int pick);
    // A fresh metafile DC now and then, so its records do not pile up.
    void RenewMetafile();

    static constexpr int PoolSize = 6;
    static constexpr int ShapeSlots = 4;
    sPathSlot& PathSlot(int slot) { return paths_[slot]; }
    sLayoutSlot& LayoutSlot(int slot) { return layouts_[slot]; }
    sPoolObject& Pool(int slot) { return pool_[slot]; }
    void ReleasePool();
    IRW_Defaults* DefaultsObject() const { return defaults_.get(); }

private:
    DibCanvas canvas_;
    DibCanvas scaled_;
    HDC bareMemory_ = nullptr;
    HDC metafile_ = nullptr;
    HFONT trueType_[2] = {};
    std::vector<sTarget> targets_;
    std::vector<HGDIOBJ> ownFonts_; // each target's font before the run, put back at the end
    sPoolObject pool_[PoolSize];
    Ref<IRW_Defaults> defaults_;
    sPathSlot paths_[ShapeSlots];
    sLayoutSlot layouts_[ShapeSlots];
};

// A fixed picture of all three paths and a COM drawing, with a TrueType face.
void DrawFixedPicture(DibCanvas& canvas);

// The process-wide defaults, saved before the run puts hostile values into
// them and put back before the picture is drawn again.
class SavedDefaults {
public:
    SavedDefaults();
    void Restore() const;

private:
    LONG interspace_ = 0, textColor_ = 0;
    VARIANT_BOOL direction_ = 0, trace_ = 0, origin_ = 0, charPlace_ = 0;
    eCharAligment charAlign_ = CH_AL_TOP;
    eTxtAligment textAlign_ = TXT_AL_LEFT;
    eCharOrientation orientation_ = CO_DIR_VERT;
    double angleShift_ = 0;
    LONG height_ = 0, width_ = 0, weight_ = 0;
    VARIANT_BOOL italic_ = 0, underline_ = 0, strikeOut_ = 0;
    unsigned char charSet_ = 0, outPrecision_ = 0, clipPrecision_ = 0, quality_ = 0, pitchAndFamily_ = 0;
    std::wstring face_;
};

Ref<IRW_Defaults> Defaults();

} // namespace Hostile
