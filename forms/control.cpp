/*
 * Ties a control to its window and keeps the two in step: setters store a value and pass it on
 * when the window exists, and CreateHandle builds a new window from the stored values. Messages
 * enter through WindowProc, which finds the control in the window's user data and calls its
 * WndProc; what that leaves over goes to DefaultHandler. Realign places children by their
 * alignment or by the distances MeasureAnchors stored. Parent and children point at each other
 * without owning. Windows are made from parent to child, so asking a child for its Handle can
 * create the whole tree.
 */
#include "forms/control.h"

#include "forms/application.h"
#include "forms/exception.h"
#include "forms/hints.h"
#include "forms/test_hooks.h"

#include <algorithm>

namespace forms {

namespace {

// The name reaches the window only for tests in another process.
void PublishName([[maybe_unused]] HWND window, [[maybe_unused]] const std::string& name)
{
#ifdef RW_TEST_HOOKS
    test_hooks::PublishName(window, name);
#endif
}

// Sent to a control's own window once a changed font has a handle again.
UINT FontChangedMessage()
{
    // The number is assigned at run time, so WndProc has to compare it under default and not in a
    // case label.
    static const UINT message = RegisterWindowMessageW(L"FormsFontChanged");
    return message;
}

} // namespace

TShiftState KeyboardShiftState()
{
    TShiftState shift = 0;
    // GetKeyState sets the top bit of its 16-bit result while the key is down, which makes the
    // value negative.
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    return shift;
}

// Without a parent the control is a form and starts hidden; a child starts visible. The order of
// construction is the order in children_, which decides who is placed first among children with
// the same alignment.
TControl::TControl(TControl* parent) : parent_(parent), visible_(parent != nullptr)
{
    if (parent_)
        parent_->children_.push_back(this);
    // A change to the font ends its inheritance from the parent. The message is posted, not sent,
    // so ApplyFont runs from the message loop after the code changing the font has finished.
    font_.OnChange = [this] {
        parentFont_ = false;
        if (handle_)
            PostMessageW(handle_, FontChangedMessage(), 0, 0);
    };
}

TControl::~TControl()
{
    // The window goes first, while parent_ and children_ are still intact. The system destroys the
    // child windows with it, and WM_NCDESTROY clears each child's handle_. The child objects live
    // on with a null parent_.
    DestroyHandle();
    for (TControl* child : children_)
        child->parent_ = nullptr;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

TControl* TControl::FromHandle(HWND window)
{
    if (!window)
        return nullptr;
    WNDPROC proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    if (proc != WindowProc)
        return nullptr; // not one of ours: its user data is someone else's
    return reinterpret_cast<TControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HWND TControl::Handle()
{
    if (!handle_)
        CreateHandle();
    return handle_;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    MoveWindowTo(left, top, width, height);
    MeasureAnchors();
}

// Leaves the anchor distances alone, because Realign calls it: a control squeezed to width 0 in a
// small parent must still know its distance when the parent grows again.
void TControl::MoveWindowTo(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // SetWindowPos sends WM_SIZE before it returns when the size changes, so the control lays out
    // its own children within this call.
    if (handle_)
        SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int TControl::ClientWidth() const
{
    RECT client;
    if (handle_ && GetClientRect(handle_, &client))
        return client.right;
    return width_;
}

int TControl::ClientHeight() const
{
    RECT client;
    if (handle_ && GetClientRect(handle_, &client))
        return client.bottom;
    return height_;
}

void TControl::SetAlign(TAlign align)
{
    align_ = align;
    if (parent_)
        parent_->Realign();
}

void TControl::SetAnchors(TAnchors anchors)
{
    anchors_ = anchors;
    MeasureAnchors();
}

// In a client area 400 wide, a control at left 300 with width 80 gets a right distance of 20.
void TControl::MeasureAnchors()
{
    if (!parent_)
        return;
    rightDistance_ = parent_->ClientWidth() - (left_ + width_);
    bottomDistance_ = parent_->ClientHeight() - (top_ + height_);
}

void TControl::SetCaption(const std::string& caption)
{
    caption_ = caption;
    if (handle_)
        SetWindowTextW(handle_, Widen(caption_).c_str());
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    colorBrush_.reset();
    Invalidate();
}

HBRUSH TControl::ColorBrush()
{
    // System brushes belong to the system and must not be deleted, so they never go into
    // colorBrush_. Asking each time also follows a change of the desktop's scheme.
    if (color_ & SystemColorFlag)
        return GetSysColorBrush(static_cast<int>(color_ & 0xFF));
    if (!colorBrush_)
        colorBrush_.reset(CreateSolidBrush(ColorToRGB(color_)));
    return colorBrush_.get();
}

// Climbs while the control inherits its font. The climb ends at a form at the latest, whose font
// counts even if it was never changed.
TFont& TControl::ShownFont()
{
    TControl* owner = this;
    while (owner->parentFont_ && owner->parent_)
        owner = owner->parent_;
    return owner->font_;
}

// A system control must be told its font; one that paints itself only needs redrawing. Children
// that inherit are updated as well, while a child with its own font ends the descent there.
void TControl::ApplyFont()
{
    if (!handle_)
        return;
    if (systemProc_)
        SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(ShownFont().Handle()), TRUE);
    else
        Invalidate();
    for (TControl* child : children_)
        if (child->parentFont_)
            child->ApplyFont();
}

void TControl::SetName(const std::string& name)
{
    name_ = name;
    if (handle_)
        PublishName(handle_, name_);
}

void TControl::SetVisible(bool visible)
{
    visible_ = visible;
    if (handle_)
        ShowWindow(handle_, visible ? SW_SHOW : SW_HIDE);
    // A hidden child takes no room in Realign, so showing or hiding one moves its aligned
    // siblings.
    if (parent_)
        parent_->Realign();
}

void TControl::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (handle_)
        EnableWindow(handle_, enabled ? TRUE : FALSE);
}

void TControl::SetHint(const std::string& hint)
{
    hint_ = hint;
    if (handle_)
        SetWindowHint(handle_, hint_);
}

void TControl::Invalidate()
{
    if (handle_)
        InvalidateRect(handle_, nullptr, TRUE);
}

bool TControl::DialogKey(WORD)
{
    return false;
}

// A form keeps its place on the screen and only changes size. Lengths are rounded to the nearest
// integer: from 96 to 144 dpi, a width of 101 becomes MulDiv(101, 144, 96) = 152.
void TControl::ScaleBy(int m, int d)
{
    if (parent_) {
        left_ = MulDiv(left_, m, d);
        top_ = MulDiv(top_, m, d);
    }
    width_ = MulDiv(width_, m, d);
    height_ = MulDiv(height_, m, d);
    rightDistance_ = MulDiv(rightDistance_, m, d);
    bottomDistance_ = MulDiv(bottomDistance_, m, d);
    // An inherited font is skipped, because the control already shows the scaled font of its
    // parent.
    if (!parentFont_ || !parent_)
        font_.SetHeight(MulDiv(font_.Height(), m, d));
    for (TControl* child : children_)
        child->ScaleBy(m, d);
    // Comes after the children, so that the Realign set off by WM_SIZE works with sizes and
    // distances that are already scaled.
    if (handle_)
        SetWindowPos(handle_, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Assigns both styles outright, so an override must call this first and add its own bits
// afterwards.
void TControl::CreateParams(TCreateParams& params)
{
    params.windowClass = nullptr;
    if (parent_) {
        params.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (visible_ ? WS_VISIBLE : 0);
        // Tab and the arrow keys look for controls inside it too.
        params.exStyle = WS_EX_CONTROLPARENT;
    } else {
        params.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | (visible_ ? WS_VISIBLE : 0);
        params.exStyle = WS_EX_CONTROLPARENT;
    }
    if (!enabled_)
        params.style |= WS_DISABLED;
    params.left = left_;
    params.top = top_;
    params.width = width_;
    params.height = height_;
}

LRESULT TControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    switch (message) {
    case WM_ERASEBKGND:
        // A system control erases and paints itself in its own procedure.
        if (systemProc_)
            break;
        EraseBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PAINT:
        if (systemProc_)
            break;
        Paint();
        return 0;
    // The break leads on to DefaultHandler, so the system's procedure still sees moves and size
    // changes.
    case WM_MOVE: ReadBoundsFromWindow(); break;
    case WM_SIZE:
        // A minimised window has no client area: laying out for it would
        // shrink every child (and their pictures) to nothing.
        if (wParam == SIZE_MINIMIZED)
            break;
        // The order matters: OnResize must find the new bounds and the children already in their
        // places.
        ReadBoundsFromWindow();
        Realign();
        if (OnResize)
            OnResize(*this);
        break;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
        if (ReflectNotification(message, wParam, lParam, result))
            return result;
        break;
    default:
        if (message == FontChangedMessage()) {
            ApplyFont();
            return 0;
        }
    }
    return DefaultHandler(message, wParam, lParam);
}

LRESULT TControl::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The value SetWindowLongPtrW gave back may be a handle and not a plain address, so it must be
    // called through CallWindowProcW.
    if (systemProc_)
        return CallWindowProcW(systemProc_, handle_, message, wParam, lParam);
    return DefWindowProcW(handle_, message, wParam, lParam);
}

// Finds which window sent the message and lets its control answer. A click on a button, for
// example, reaches the parent as WM_COMMAND and ends in the button's own Notification. On false,
// the caller passes the message to DefaultHandler.
bool TControl::ReflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    HWND sender = nullptr;
    switch (message) {
    case WM_NOTIFY: sender = reinterpret_cast<NMHDR*>(lParam)->hwndFrom; break;
    case WM_DRAWITEM: sender = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem; break;
    default: sender = reinterpret_cast<HWND>(lParam);
    }
    TControl* control = FromHandle(sender);
    // A menu command or the window's own scroll bar has a null sender and so no control to ask.
    if (!control || control == this)
        return false;
    return control->Notification(message, wParam, lParam, result);
}

bool TControl::Notification(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    // Static parts of system controls (labels of check boxes, group captions)
    // show the control's colour instead of the system's.
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, ColorToRGB(color_));
        SetTextColor(dc, ColorToRGB(ShownFont().Color()));
        // The system fills the background with the returned brush but does not take it over; the
        // control keeps it for the next message.
        result = reinterpret_cast<LRESULT>(ColorBrush());
        return true;
    }
    return false;
}

void TControl::EraseBackground(HDC dc)
{
    RECT client;
    GetClientRect(handle_, &client);
    ::FillRect(dc, &client, ColorBrush());
}

void TControl::PaintWindow(HDC) {}

void TControl::AdjustClientRect(RECT&) {}

// Aligned children go first, side by side, each taking its strip from the free rectangle. In a
// client area of 400 x 300, an alTop child 30 high and an alLeft child 100 wide leave 300 x 270 at
// (100, 30) for alClient. Anchored children follow. Before the window exists nothing is laid out;
// CreateHandle calls this again.
void TControl::Realign()
{
    if (!handle_)
        return;
    RECT client;
    GetClientRect(handle_, &client);
    // Kept before AdjustClientRect narrows the rectangle, since MeasureAnchors measured against
    // the whole client area.
    const int clientWidth = client.right;
    const int clientHeight = client.bottom;
    AdjustClientRect(client);
    RECT free = client;
    for (TAlign side : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        for (TControl* child : children_) {
            if (child->align_ != side || !child->visible_)
                continue;
            // Copied before the move, which overwrites the child's own fields, so the strip taken
            // off is the size the child asked for.
            const int width = child->width_;
            const int height = child->height_;
            switch (side) {
            case TAlign::alTop:
                child->MoveWindowTo(free.left, free.top, free.right - free.left, height);
                free.top += height;
                break;
            case TAlign::alBottom:
                child->MoveWindowTo(free.left, free.bottom - height, free.right - free.left, height);
                free.bottom -= height;
                break;
            case TAlign::alLeft:
                child->MoveWindowTo(free.left, free.top, width, free.bottom - free.top);
                free.left += width;
                break;
            case TAlign::alRight:
                child->MoveWindowTo(free.right - width, free.top, width, free.bottom - free.top);
                free.right -= width;
                break;
            // Takes nothing off the free rectangle, so several alClient children lie on top of
            // each other.
            default: child->MoveWindowTo(free.left, free.top, free.right - free.left, free.bottom - free.top);
            }
        }
    }
    for (TControl* child : children_) {
        // Left and top anchors alone need no work, as the child's position already counts from
        // that corner.
        if (child->align_ != TAlign::alNone || !(child->anchors_ & (akRight | akBottom)))
            continue;
        int left = child->left_, top = child->top_, width = child->width_, height = child->height_;
        // With a stored distance of 20, a client width grown from 400 to 500 puts the right edge
        // at 480. A child at left 300 with width 80 moves to 400 if only akRight is set, or widens
        // to 180 if akLeft is set too.
        const int right = clientWidth - child->rightDistance_;
        const int bottom = clientHeight - child->bottomDistance_;
        if (child->anchors_ & akRight) {
            if (child->anchors_ & akLeft)
                width = std::max(0, right - left);
            else
                left = right - width;
        }
        if (child->anchors_ & akBottom) {
            if (child->anchors_ & akTop)
                height = std::max(0, bottom - top);
            else
                top = bottom - height;
        }
        child->MoveWindowTo(left, top, width, height);
    }
}

void TControl::DestroyHandle()
{
    if (handle_)
        DestroyWindow(handle_); // WM_NCDESTROY forgets the handle
}

LRESULT CALLBACK TControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Windows of the layer's own class bring their control as the creation parameter. Windows of a
    // system class get this procedure only after creation, so they do not pass here.
    if (message == WM_NCCREATE) {
        auto* control = static_cast<TControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        control->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    }
    auto* control = reinterpret_cast<TControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // A top-level window receives WM_GETMINMAXINFO before WM_NCCREATE, when no control is attached
    // yet.
    if (!control)
        return DefWindowProcW(window, message, wParam, lParam);
    // The last message of a window. Clearing handle_ lets Handle create a new window later, and
    // systemProc_ is copied because it is reset before the system's procedure gets its final call.
    if (message == WM_NCDESTROY) {
        PublishName(window, {});
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        control->handle_ = nullptr;
        WNDPROC systemProc = control->systemProc_;
        control->systemProc_ = nullptr;
        if (systemProc)
            return CallWindowProcW(systemProc, window, message, wParam, lParam);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Nothing may unwind through the system's frames that called us.
    try {
        return control->WndProc(message, wParam, lParam);
    } catch (...) {
        Application.HandleException();
        return 0;
    }
}

const wchar_t* TControl::WindowClass()
{
    static const wchar_t* const name = L"FormsControl";
    // Initialised once, on the first call, so the class is registered a single time. No background
    // brush is set, because WndProc erases with the control's colour.
    static const ATOM registered = [] {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
        if (!windowClass.hIcon)
            windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = name;
        return RegisterClassExW(&windowClass);
    }();
    return registered ? name : nullptr;
}

// Builds the window from the stored description, then the children's windows, then the layout.
// Throws if the system refuses the window.
void TControl::CreateHandle()
{
    HWND parentWindow = nullptr;
    // The parent's Handle may run this very function for all its children, this one included, so
    // handle_ has to be checked again afterwards.
    if (parent_) {
        parentWindow = parent_->Handle();
        if (handle_)
            return; // the parent made its children's windows with its own
    }
    TCreateParams params = {};
    CreateParams(params);
    const std::wstring caption = Widen(caption_);
    if (params.windowClass) {
        HWND window =
            CreateWindowExW(params.exStyle, params.windowClass, caption.c_str(), params.style, params.left, params.top,
                            params.width, params.height, parentWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!window)
            throw Exception("Error creating window");
        // A system class knows nothing of the control, so it is attached by hand. The user data
        // goes in before the procedure is replaced; otherwise WindowProc would find no control for
        // the first messages.
        handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        systemProc_ =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc)));
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(ShownFont().Handle()), FALSE);
    } else {
        const wchar_t* windowClass = WindowClass();
        // WindowProc sets handle_ during WM_NCCREATE from the last argument, so the returned
        // window is only tested for failure.
        if (!windowClass ||
            !CreateWindowExW(params.exStyle, windowClass, caption.c_str(), params.style, params.left, params.top,
                             params.width, params.height, parentWindow, nullptr, GetModuleHandleW(nullptr), this))
            throw Exception("Error creating window");
    }
    if (!hint_.empty())
        SetWindowHint(handle_, hint_);
    if (!name_.empty())
        PublishName(handle_, name_);
    // Children made earlier, through their own Handle, return at once.
    for (TControl* child : children_)
        child->CreateHandle();
    Realign();
    // Comes last, so an override can fill the window through Handle and rely on the children being
    // placed.
    CreateWnd();
}

void TControl::Paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle_, &paint);
    // EndPaint must follow BeginPaint even when PaintWindow throws; the destructor runs while the
    // exception travels to WindowProc.
    struct EndPaintOnExit {
        HWND window;
        PAINTSTRUCT& paint;
        ~EndPaintOnExit() { EndPaint(window, &paint); }
    } endPaint{handle_, paint};
    PaintWindow(dc);
}

// Takes over moves and sizes made by the user or the system. Anchor distances stay as they were,
// and a failed query keeps the old bounds.
void TControl::ReadBoundsFromWindow()
{
    RECT bounds;
    if (!GetWindowRect(handle_, &bounds))
        return;
    // Converts both corners from screen to parent coordinates: with the parent's client area
    // starting at (200, 300), a window at (210, 330) gets left 10 and top 30. A form keeps screen
    // coordinates.
    if (parent_ && parent_->handle_)
        MapWindowPoints(HWND_DESKTOP, parent_->handle_, reinterpret_cast<POINT*>(&bounds), 2);
    left_ = bounds.left;
    top_ = bounds.top;
    width_ = bounds.right - bounds.left;
    height_ = bounds.bottom - bounds.top;
}

} // namespace forms
