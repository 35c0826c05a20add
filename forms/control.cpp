#include "forms/control.h"

#include "forms/application.h"
#include "forms/exception.h"

#include <algorithm>

namespace forms {

TControl::TControl(TControl* parent) : parent_(parent), visible_(parent != nullptr)
{
    if (parent_)
        parent_->children_.push_back(this);
}

TControl::~TControl()
{
    DestroyHandle();
    for (TControl* child : children_)
        child->parent_ = nullptr;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

HWND TControl::Handle()
{
    if (!handle_)
        CreateHandle();
    return handle_;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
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

void TControl::SetCaption(const std::string& caption)
{
    caption_ = caption;
    if (handle_)
        SetWindowTextA(handle_, caption_.c_str());
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    Invalidate();
}

void TControl::SetVisible(bool visible)
{
    visible_ = visible;
    if (handle_)
        ShowWindow(handle_, visible ? SW_SHOW : SW_HIDE);
}

void TControl::Invalidate()
{
    if (handle_)
        InvalidateRect(handle_, nullptr, TRUE);
}

void TControl::CreateParams(TCreateParams& params)
{
    if (parent_)
        params.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (visible_ ? WS_VISIBLE : 0);
    else
        params.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | (visible_ ? WS_VISIBLE : 0);
    params.exStyle = 0;
}

LRESULT TControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        EraseBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_MOVE:
        ReadBoundsFromWindow();
        break;
    case WM_SIZE:
        ReadBoundsFromWindow();
        Realign();
        break;
    }
    return DefWindowProcA(handle_, message, wParam, lParam);
}

void TControl::EraseBackground(HDC dc)
{
    RECT client;
    GetClientRect(handle_, &client);
    if (color_ & SystemColorFlag) {
        ::FillRect(dc, &client, GetSysColorBrush(static_cast<int>(color_ & 0xFF)));
    } else {
        HBRUSH brush = CreateSolidBrush(ColorToRGB(color_));
        ::FillRect(dc, &client, brush);
        DeleteObject(brush);
    }
}

void TControl::PaintWindow(HDC) {}

void TControl::Realign()
{
    if (!handle_)
        return;
    RECT client;
    GetClientRect(handle_, &client);
    for (TControl* child : children_)
        if (child->align_ == TAlign::alClient)
            child->SetBounds(0, 0, client.right, client.bottom);
}

void TControl::DestroyHandle()
{
    if (handle_)
        DestroyWindow(handle_); // WM_NCDESTROY forgets the handle
}

LRESULT CALLBACK TControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* control = static_cast<TControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        control->handle_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    }
    auto* control = reinterpret_cast<TControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!control)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        control->handle_ = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // Nothing may unwind through the system's frames that called us.
    try {
        return control->WndProc(message, wParam, lParam);
    } catch (...) {
        Application.HandleException();
        return 0;
    }
}

const char* TControl::WindowClass()
{
    static const char* const name = "FormsControl";
    static const ATOM registered = [] {
        WNDCLASSEXA windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.lpszClassName = name;
        return RegisterClassExA(&windowClass);
    }();
    return registered ? name : nullptr;
}

void TControl::CreateHandle()
{
    HWND parentWindow = nullptr;
    if (parent_) {
        parentWindow = parent_->Handle();
        if (handle_)
            return; // the parent made its children's windows with its own
    }
    TCreateParams params = {};
    CreateParams(params);
    const char* windowClass = WindowClass();
    if (!windowClass ||
        !CreateWindowExA(params.exStyle, windowClass, caption_.c_str(), params.style, left_, top_, width_, height_,
                         parentWindow, nullptr, GetModuleHandleA(nullptr), this))
        throw Exception("Error creating window");
    for (TControl* child : children_)
        child->CreateHandle();
    Realign();
}

void TControl::Paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle_, &paint);
    struct EndPaintOnExit {
        HWND window;
        PAINTSTRUCT& paint;
        ~EndPaintOnExit() { EndPaint(window, &paint); }
    } endPaint{handle_, paint};
    PaintWindow(dc);
}

void TControl::ReadBoundsFromWindow()
{
    RECT bounds;
    if (!GetWindowRect(handle_, &bounds))
        return;
    if (parent_ && parent_->handle_)
        MapWindowPoints(HWND_DESKTOP, parent_->handle_, reinterpret_cast<POINT*>(&bounds), 2);
    left_ = bounds.left;
    top_ = bounds.top;
    width_ = bounds.right - bounds.left;
    height_ = bounds.bottom - bounds.top;
}

} // namespace forms
