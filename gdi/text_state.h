// The DC settings glyph output depends on (alignment, character extra,
// background mode, text colour, fill mode), set for one scope and each put
// back: cheaper than saving the DC's whole state for a short drawing.
#pragma once

#include <windows.h>

class ScopedTextState {
public:
    // color CLR_INVALID and fillMode 0 keep the DC's own.
    ScopedTextState(HDC dc, UINT align, COLORREF color, int fillMode) : dc_(dc)
    {
        align_ = SetTextAlign(dc, align);
        extra_ = SetTextCharacterExtra(dc, 0);
        bkMode_ = SetBkMode(dc, TRANSPARENT);
        if (color != CLR_INVALID)
            color_ = SetTextColor(dc, color);
        if (fillMode != 0)
            fillMode_ = SetPolyFillMode(dc, fillMode);
        ok_ = align_ != GDI_ERROR && extra_ != static_cast<int>(0x80000000) && bkMode_ != 0 &&
              (color == CLR_INVALID || color_ != CLR_INVALID) && (fillMode == 0 || fillMode_ != 0);
    }
    ~ScopedTextState()
    {
        if (fillMode_ != 0)
            SetPolyFillMode(dc_, fillMode_);
        if (color_ != CLR_INVALID)
            SetTextColor(dc_, color_);
        if (bkMode_ != 0)
            SetBkMode(dc_, bkMode_);
        if (extra_ != static_cast<int>(0x80000000))
            SetTextCharacterExtra(dc_, extra_);
        if (align_ != GDI_ERROR)
            SetTextAlign(dc_, align_);
    }
    ScopedTextState(const ScopedTextState&) = delete;
    ScopedTextState& operator=(const ScopedTextState&) = delete;
    bool Ok() const { return ok_; }

private:
    HDC dc_;
    UINT align_ = GDI_ERROR;
    int extra_ = static_cast<int>(0x80000000);
    int bkMode_ = 0;
    COLORREF color_ = CLR_INVALID;
    int fillMode_ = 0;
    bool ok_ = false;
};
