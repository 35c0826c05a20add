/*
 * Draws the bevel along the client edge, then the caption over the panel's background.
 */
#include "forms/panel.h"

#include "gdi/plain_owners.h"

namespace forms {

void TPanel::SetBevelOuter(TBevel bevel)
{
    bevelOuter_ = bevel;
    Invalidate();
}

void TPanel::PaintWindow(HDC dc)
{
    RECT client;
    GetClientRect(Handle(), &client);
    if (bevelOuter_ != TBevel::bvNone)
        DrawEdge(dc, &client, bevelOuter_ == TBevel::bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    if (Caption().empty())
        return;
    const gdi::TSelection font(dc, ShownFont().Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(ShownFont().Color()));
    std::wstring text = Widen(Caption());
    // DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX shows an ampersand as itself
    // instead of underlining the next letter.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace forms
