// The base of every control: a window of its own, placed on its parent (or on
// the screen, for a form), with a colour, a font and children it lays out.
//
// A control describes itself (bounds, caption, colour, alignment, anchors,
// hint) before its window exists; the window is made with its parent's and
// then follows the description. Most controls are windows of the form
// layer's own class; a control may name a system class instead (a button, an
// edit), whose window is then subclassed, so that the same WndProc sees its
// messages. Notifications a system control sends its parent (WM_COMMAND,
// WM_NOTIFY, WM_CTLCOLOR..., scrolling) are handed back to the control that
// sent them. An exception that escapes a WndProc is shown by the
// application's exception box and the message loop goes on.
//
// Captions are UTF-8; windows are Unicode, so any text shows as written.
#pragma once

#include "forms/color.h"
#include "forms/font.h"
#include "forms/utf8.h"
#include "gdi/plain_owners.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace forms {

class TControl;

using TNotifyEvent = std::function<void(TControl& sender)>;

using TShiftState = unsigned;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;
constexpr TShiftState ssLeft = 8;
constexpr TShiftState ssRight = 16;
constexpr TShiftState ssMiddle = 32;

// The keyboard's state now (ssShift, ssAlt, ssCtrl).
TShiftState KeyboardShiftState();

// Which side of the parent's free client area a control takes, in the order
// alTop, alBottom, alLeft, alRight, then alClient for what is left.
enum class TAlign {
    alNone, // keeps its bounds (and follows its anchors)
    alTop,
    alBottom,
    alLeft,
    alRight,
    alClient,
};

// Edges of the parent that a control keeps its distance to when the parent
// changes size. Left and right together stretch it; neither centres nothing,
// it keeps its place.
using TAnchors = unsigned;
constexpr TAnchors akLeft = 1;
constexpr TAnchors akTop = 2;
constexpr TAnchors akRight = 4;
constexpr TAnchors akBottom = 8;

class TControl {
public:
    explicit TControl(TControl* parent);
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    TControl* Parent() const { return parent_; }
    const std::vector<TControl*>& Controls() const { return children_; }

    // The control a window of the form layer belongs to, or null.
    static TControl* FromHandle(HWND window);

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

    // Measured against the parent's present client size when set, so set the
    // bounds first.
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    // The control's own font once it is changed; until then the parent's.
    TFont& Font() { return font_; }
    // The font the control shows: its own, or the nearest parent's.
    TFont& ShownFont();

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // A tooltip shown while the pointer rests on the control.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);

    void Invalidate();

    // The window changed size (its children are laid out again first).
    TNotifyEvent OnResize;

    // Esc or Enter pressed on the form (the keyboard interface of dialogs):
    // true when this control answered it.
    virtual bool DialogKey(WORD key);

    // Multiplies bounds (and own fonts) by m / d, children included: a form
    // designed at one resolution shown at another. Controls with lengths of
    // their own (row heights, say) scale those too.
    virtual void ScaleBy(int m, int d);

    // The name a program knows the control by. In a build with test hooks,
    // other processes read it from the window (see forms/test_hooks.h).
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);

protected:
    struct TCreateParams {
        const wchar_t* windowClass; // null: the form layer's own class
        DWORD style;
        DWORD exStyle;
        int left, top, width, height;
    };
    virtual void CreateParams(TCreateParams& params);
    // After the window and those of the children exist.
    virtual void CreateWnd() {}

    // Messages not handled here go to DefaultHandler.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The system class's own procedure, or the default window procedure.
    LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);

    // A notification that this control's window sent its parent; true when
    // handled, with the answer in `result`.
    virtual bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Fills the client area with Color before painting.
    virtual void EraseBackground(HDC dc);
    // Paints the client area between BeginPaint and EndPaint.
    virtual void PaintWindow(HDC dc);

    // The part of the client area that aligned children share.
    virtual void AdjustClientRect(RECT& rect);

    // Lays the children out again after the client area changed.
    void Realign();
    // For destructors of derived controls that handle WM_DESTROY themselves:
    // the window must go while they still exist.
    void DestroyHandle();

    // A brush of Color, kept until the colour changes (WM_CTLCOLOR answers).
    HBRUSH ColorBrush();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static const wchar_t* WindowClass();
    void CreateHandle();
    void Paint();
    void ReadBoundsFromWindow();
    void MoveWindowTo(int left, int top, int width, int height);
    void MeasureAnchors();
    void ApplyFont();
    bool ReflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    TControl* parent_;
    std::vector<TControl*> children_;
    HWND handle_ = nullptr;
    WNDPROC systemProc_ = nullptr; // set for a subclassed system control
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = TAlign::alNone;
    TAnchors anchors_ = akLeft | akTop;
    int rightDistance_ = 0;  // to the parent's right edge, for akRight
    int bottomDistance_ = 0; // to the parent's bottom edge, for akBottom
    std::string caption_;
    TColor color_ = clBtnFace;
    gdi::TBrushOwner colorBrush_;
    TFont font_;
    bool parentFont_ = true;
    bool visible_;
    bool enabled_ = true;
    std::string hint_;
    std::string name_;
};

} // namespace forms
