/*
 * Draws text with GDI and, with auto-size on, fits the control to it. AdjustBounds measures with
 * the same font and DrawFlags that PaintWindow draws with, so the box matches what is painted. It
 * does nothing before the window exists; CreateWnd runs it then, and a new text or a change of
 * wrapping or auto-size runs it again.
 */
#include "forms/label.h"

#include "gdi/plain_owners.h"

namespace forms {

void TLabel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout layout)
{
    layout_ = layout;
    Invalidate();
}

void TLabel::SetWordWrap(bool wordWrap)
{
    wordWrap_ = wordWrap;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    AdjustBounds();
}

void TLabel::CreateWnd()
{
    AdjustBounds();
}

LRESULT TLabel::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT) {
        // The default handler takes the new text before it is measured.
        const LRESULT result = DefaultHandler(message, wParam, lParam);
        AdjustBounds();
        Invalidate();
        return result;
    }
    if (message == WM_NCHITTEST)
        return HTTRANSPARENT; // the mouse belongs to what is under the text
    return TControl::WndProc(message, wParam, lParam);
}

UINT TLabel::DrawFlags() const
{
    UINT flags = DT_NOPREFIX | DT_EXPANDTABS;
    flags |= alignment_ == TAlignment::taRightJustify ? DT_RIGHT
             : alignment_ == TAlignment::taCenter     ? DT_CENTER
                                                      : DT_LEFT;
    flags |= wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE;
    return flags;
}

void TLabel::AdjustBounds()
{
    if (!autoSize_ || !HandleAllocated())
        return;
    // Wrapped text is measured within the current width; a single line starts from zero and grows.
    RECT box = {0, 0, wordWrap_ ? Width() : 0, 0};
    {
        // Leaving the block deselects the font, then releases the DC, both before SetBounds.
        const gdi::TWindowDC dc(Handle());
        const gdi::TSelection font(dc.get(), ShownFont().Handle());
        std::wstring text = Widen(Caption());
        // A space keeps an empty label one line high.
        if (text.empty())
            text = L" ";
        DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &box, DrawFlags() | DT_CALCRECT);
    }
    int left = Left();
    // Holds the right edge still: left 10, width 50 and a text 30 wide give 10 + 50 - 30 = 30, so
    // the edge stays at 60.
    if (alignment_ == TAlignment::taRightJustify && !wordWrap_)
        left = Left() + Width() - box.right;
    SetBounds(left, Top(), wordWrap_ ? Width() : box.right, box.bottom);
}

void TLabel::PaintWindow(HDC dc)
{
    RECT client;
    GetClientRect(Handle(), &client);
    std::wstring text = Widen(Caption());
    const gdi::TSelection font(dc, ShownFont().Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Enabled() ? ShownFont().Color() : clGrayText));
    if (layout_ != TTextLayout::tlTop) {
        // Measure first: DrawText places wrapped text only from the top.
        RECT box = client;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DrawFlags() | DT_CALCRECT);
        const int height = box.bottom - box.top;
        // Text 40 high in an area of 100 leaves 60: bottom layout starts at 60, centred at 30.
        const int free = (client.bottom - client.top) - height;
        client.top += layout_ == TTextLayout::tlBottom ? free : free / 2;
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, DrawFlags());
}

} // namespace forms
