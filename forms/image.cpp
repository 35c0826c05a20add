/*
 * Paints the client area in up to three pieces that do not overlap: the picture, a strip to its
 * right and one below.
 */
#include "forms/image.h"

#include "gdi/plain_owners.h"

namespace forms {

TCanvas& TImage::Canvas()
{
    if (picture_.Empty())
        picture_.SetSize(Width(), Height());
    return picture_.Canvas();
}

// PaintWindow covers every pixel; erasing first would only flicker.
void TImage::EraseBackground(HDC) {}

void TImage::PaintWindow(HDC dc)
{
    RECT client;
    GetClientRect(Handle(), &client);
    // An empty picture counts as 0 by 0, so the right strip fills everything.
    const int pictureWidth = picture_.Empty() ? 0 : picture_.Width();
    const int pictureHeight = picture_.Empty() ? 0 : picture_.Height();
    if (pictureWidth > 0)
        BitBlt(dc, 0, 0, pictureWidth, pictureHeight, picture_.Canvas().Handle(), 0, 0, SRCCOPY);

    const TColor around = Parent() ? Parent()->Color() : Color();
    const gdi::TBrushOwner brush(CreateSolidBrush(ColorToRGB(around)));
    // A 100 by 50 picture in a 150 by 80 control leaves 50 by 80 on the right and 100 by 30 below.
    const RECT right = {pictureWidth, 0, client.right, client.bottom};
    const RECT below = {0, pictureHeight, pictureWidth, client.bottom};
    if (right.left < right.right)
        FillRect(dc, &right, brush.get());
    if (below.top < below.bottom)
        FillRect(dc, &below, brush.get());
}

} // namespace forms
