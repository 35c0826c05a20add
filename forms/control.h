// The base of every control: a window of its own, placed on its parent (or on
// the screen, for a form), with a colour, a font and children it lays out.
//
// A control describes itself (bounds, caption, colour, alignment) before its
// window exists; the window is made with its parent's and then follows the
// description. Messages reach the virtual WndProc; an exception that escapes
// one is shown by the application's exception box and the message loop goes
// on. A derived control adds its own events and messages on top.
#pragma once

#include "forms/color.h"
#include "forms/font.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace forms {

class TControl;

using TNotifyEvent = std::function<void(TControl& sender)>;

enum class TAlign {
    alNone,   // keeps its bounds
    alClient, // fills the parent's client area
};

class TControl {
public:
    explicit TControl(TControl* parent);
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TControl* Parent() const { return parent_; }

    // The window, made (with its parent's first) when first asked for.
    HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }

    // Outer bounds: on the screen for a form, in the parent's client area otherwise.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    TFont& Font() { return font_; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    void Invalidate();

protected:
    struct TCreateParams {
        DWORD style;
        DWORD exStyle;
    };
    virtual void CreateParams(TCreateParams& params);

    // Messages not handled here go to the default window procedure.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Fills the client area with Color before painting.
    virtual void EraseBackground(HDC dc);
    // Paints the client area between BeginPaint and EndPaint.
    virtual void PaintWindow(HDC dc);

    // Lays the children out again after the client area changed.
    void Realign();
    // For destructors of derived controls that handle WM_DESTROY themselves:
    // the window must go while they still exist.
    void DestroyHandle();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static const char* WindowClass();
    void CreateHandle();
    void Paint();
    void ReadBoundsFromWindow();

    TControl* parent_;
    std::vector<TControl*> children_;
    HWND handle_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = TAlign::alNone;
    std::string caption_;
    TColor color_ = clBtnFace;
    TFont font_;
    bool visible_;
};

} // namespace forms
