// A text on its parent: one line or word-wrapped, aligned in its bounds. With
// AutoSize (the default) the bounds follow the text.
#pragma once

#include "forms/alignment.h"
#include "forms/control.h"

namespace forms {

class TLabel : public TControl {
public:
    explicit TLabel(TControl& parent) : TControl(&parent) {}

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

protected:
    void CreateWnd() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintWindow(HDC dc) override;

private:
    UINT DrawFlags() const;
    // The text's extent with the shown font; the width stays when wrapping.
    void AdjustBounds();

    TAlignment alignment_ = TAlignment::taLeftJustify;
    TTextLayout layout_ = TTextLayout::tlTop;
    bool wordWrap_ = false;
    bool autoSize_ = true;
};

} // namespace forms
