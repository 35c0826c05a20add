// The DC settings glyph output depends on (alignment, character extra,
// background mode, text colour, fill mode), set for one scope and each put
// back: cheaper than saving the DC's whole state for a short drawing.
#pragma once

#include <windows.h>

// Sets the DC's inter-character extra; *previous gets the old one. GDI
// answers 0x80000000 for a failure, but also when that was the old extra (the
// drawing calls leave a DC at their interspace, whatever it is): only a DC
// that did not take the new value failed.
inline bool SetCharacterExtra(HDC dc, int extra, int* previous)
{
    *previous = SetTextCharacterExtra(dc, extra);
    return *previous != static_cast<int>(0x80000000) || GetTextCharacterExtra(dc) == extra;
}

class ScopedTextState {
public:
    // color CLR_INVALID and fillMode 0 keep the DC's own.
    ScopedTextState(HDC dc, UINT align, COLORREF color, int fillMode) : dc_(dc)
    {
        align_ = SetTextAlign(dc, align);
        extraSet_ = SetCharacterExtra(dc, 0, &extra_);
        bkMode_ = SetBkMode(dc, TRANSPARENT);
        if (color != CLR_INVALID)
            color_ = SetTextColor(dc, color);
        if (fillMode != 0)
            fillMode_ = SetPolyFillMode(dc, fillMode);
        ok_ = align_ != GDI_ERROR && extraSet_ && bkMode_ != 0 && (color == CLR_INVALID || color_ != CLR_INVALID) &&
              (fillMode == 0 || fillMode_ != 0);
    }
    ~ScopedTextState()
    {
        if (fillMode_ != 0)
            SetPolyFillMode(dc_, fillMode_);
        if (color_ != CLR_INVALID)
            SetTextColor(dc_, color_);
        if (bkMode_ != 0)
            SetBkMode(dc_, bkMode_);
        if (extraSet_)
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
    int extra_ = 0;
    bool extraSet_ = false;
    int bkMode_ = 0;
    COLORREF color_ = CLR_INVALID;
    int fillMode_ = 0;
    bool ok_ = false;
};
