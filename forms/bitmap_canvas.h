// The canvas of a bitmap: a memory DC with the bitmap selected, made when
// first asked for and deleted when the bitmap changes or goes.
#pragma once

#include "forms/canvas.h"
#include "gdi/plain_owners.h"

#include <optional>

namespace forms {

class TBitmap;

class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
    ~TBitmapCanvas() override;

    void FreeHandle();

protected:
    void CreateHandle() override;

private:
    TBitmap& bitmap_;
    gdi::TMemoryDC memoryDC_;
    std::optional<gdi::TSelection> picture_; // the bitmap, selected into memoryDC_
};

} // namespace forms
