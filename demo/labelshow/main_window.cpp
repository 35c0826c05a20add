// labelshow's window: see main_window.h.
#include "main_window.h"

#include "control_ids.h"
#include "frame.h"
#include "option_panel.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace labelshow {

namespace {

// The wide forms of WindowClass and WindowTitle in control_ids.h; the two pairs must be changed
// together.
const wchar_t* const ClassName = L"LabelshowWindow";
const wchar_t* const Title = L"Labels along paths";
const int PanelLeft = CanvasWidth + 15;
const int PanelWidth = 200;
const int RowHeight = 50;
const int StatusHeight = 24;
// 795 + 200 + 15 = 1010 wide, and below it 560 + 24 + 6 = 590 high: the canvas at the top left,
// the panel to its right, the status line underneath.
const int ClientWidth = PanelLeft + PanelWidth + 15;
const int ClientHeight = CanvasHeight + StatusHeight + 6;

// Holds at most 255 characters; longer text is cut. _vsnwprintf writes no terminator when the text
// fills the space it is given, so the last element is set to zero afterwards in every case.
std::wstring Format(const wchar_t* format, ...)
{
    wchar_t text[256];
    va_list arguments;
    va_start(arguments, format);
    _vsnwprintf(text, sizeof text / sizeof text[0] - 1, format, arguments);
    va_end(arguments);
    text[sizeof text / sizeof text[0] - 1] = 0;
    return text;
}

// The right and bottom bounds are outside: x = 779.5 is in the canvas, x = 780 is not.
bool InCanvas(double x, double y)
{
    return x >= 0 && y >= 0 && x < CanvasWidth && y < CanvasHeight;
}

// What became of a label that did not fit its path, or why it has no layout;
// empty for a label laid out whole.
std::wstring FitNote(const Scene& scene, int label)
{
    // The result is tested first; clusters and layout info are read only for a label that was laid
    // out.
    const INT32 result = scene.Result(label);
    if (result == RW_RESULT_OVERFLOW)
        return Format(L"Label %d refused: its text does not fit the path.", label + 1);
    if (result == RW_RESULT_BEND_LIMIT)
        return Format(L"Label %d bends beyond the limit all along its path.", label + 1);
    if (result != RW_RESULT_OK)
        return Format(L"Label %d could not be laid out (result %d).", label + 1, result);
    const std::vector<RW_CLUSTER> clusters = scene.Clusters(label);
    const RW_LAYOUT_INFO& info = scene.Info(label);
    const int count = static_cast<int>(clusters.size());
    if (info.overflow == RW_OVERFLOW_DROP) {
        // `kept` is the furthest text end of any cluster, so the count does not depend on the
        // clusters being in text order. For a text of 20 units whose clusters reach 14, the note
        // says 6 dropped; without clusters it counts the whole text.
        int kept = 0;
        for (const RW_CLUSTER& cluster : clusters)
            kept = std::max(kept, static_cast<int>(cluster.textStart + cluster.textLength));
        return Format(L"Label %d: %d clusters placed, the last %d characters dropped.", label + 1, info.placedCount,
                      static_cast<int>(scene.Label(label).text.size()) - kept);
    }
    if (info.overflow == RW_OVERFLOW_EXTEND)
        return Format(L"Label %d: %d of %d clusters placed, the path extended.", label + 1, info.placedCount, count);
    if (info.placedCount < count)
        return Format(L"Label %d: %d of %d clusters placed.", label + 1, info.placedCount, count);
    return {};
}

// The notes of every label that did not fit, after `lead`.
std::wstring WithFitNotes(const std::wstring& lead, const Scene& scene)
{
    std::wstring text = lead;
    for (int label = 0; label < scene.LabelCount(); ++label) {
        const std::wstring note = FitNote(scene, label);
        if (!note.empty())
            text += L" " + note;
    }
    return text;
}

} // namespace

// The controls are gone with the window by now: their font may go too.
MainWindow::~MainWindow()
{
    // Null when the system font could not be read or created.
    if (uiFont_)
        DeleteObject(uiFont_);
}

// `self` travels through the creation parameter to Procedure, which stores the pointer in the
// window, so the object must outlive the window. The result is null when registering the class or
// creating the window fails; a class registered earlier is accepted, so Open can be called again.
HWND MainWindow::Open(HINSTANCE instance, MainWindow* self)
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    // Without a sizing border or maximize box the client area keeps its size, which the fixed
    // control positions rely on. WS_CLIPCHILDREN keeps the window's own painting off the controls.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT frame = {0, 0, ClientWidth, ClientHeight};
    AdjustWindowRect(&frame, style, FALSE);
    return CreateWindowExW(0, ClassName, Title, style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                           frame.bottom - frame.top, nullptr, nullptr, instance, self);
}

// Messages that come before WM_NCCREATE find no object and get the default handling. window_ is
// set before Handle first runs, because Handle passes it to DefWindowProcW while CreateWindowExW
// has not yet returned the handle.
LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        gdi::TWindowDC screen(nullptr);
        backDc_.reset(CreateCompatibleDC(screen.get()));
        backBitmap_.reset(CreateCanvasBitmap(screen.get()));
        // Returning -1 makes CreateWindowExW destroy the window and return null, so Open fails as
        // a whole.
        if (!backDc_ || !backBitmap_)
            return -1;
        // The order matters from here: laying out needs the back DC, and SetStatus needs the
        // status control that CreateControls makes. The previous bitmap is remembered for
        // WM_DESTROY.
        backPrevious_ = SelectObject(backDc_.get(), backBitmap_.get());
        CreateControls();
        scene_.LayOut(backDc_.get());
        SetStatus(WithFitNotes(L"Drag a red handle; point at a letter to name it.", scene_));
        return 0;
    }
    case WM_DESTROY:
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back in
        // before the members are destroyed. Both are tested because a failed WM_CREATE also leads
        // here.
        if (backDc_ && backPrevious_)
            SelectObject(backDc_.get(), backPrevious_);
        PostQuitMessage(0);
        return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_KEYDOWN:
        // Letter keys carry the capital's code with or without Shift. The key arrives only while
        // the window itself has the focus, hence the SetFocus calls after commands and clicks.
        if (wParam == 'R')
            OnCommand(IdReverse, BN_CLICKED);
        return 0;
    case WM_LBUTTONDOWN: OnButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        // ReleaseCapture sends WM_CAPTURECHANGED, which enters this case again before the call
        // returns; the message test stops it from releasing twice. Losing the capture to another
        // window ends the drag in the same way.
        if (dragged_.label >= 0 && message == WM_LBUTTONUP)
            ReleaseCapture();
        dragged_ = {};
        return 0;
    default: return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void MainWindow::CreateControls()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    // If the metrics cannot be read, uiFont_ stays null and the controls keep their default font.
    // Otherwise they all share this one font, which therefore has to outlive them.
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        uiFont_ = CreateFontIndirectW(&metrics.lfMessageFont);
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    auto make = [&](const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int width, int height,
                    int id) {
        // For a child window the menu parameter carries the control's identifier, which GetDlgItem
        // and WM_COMMAND use later.
        HWND control = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (control && uiFont_)
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont_), FALSE);
        return control;
    };
    int y = 12;
    for (const OptionControl& option : OptionControls()) {
        make(L"Static", option.caption, 0, PanelLeft, y, PanelWidth, 18, -1);
        // The height of 160 includes the dropped-down list, not just the closed box.
        HWND combo = make(L"ComboBox", L"", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, PanelLeft, y + 20, PanelWidth,
                          160, option.id);
        // Entries are added unsorted, so an entry's index in the list equals its index in
        // option.choices; OnCommand relies on that.
        for (const OptionChoice& choice : option.choices)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.text));
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the first choice is shown without being applied.
        // It has to agree with the options the scene starts with.
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
        y += RowHeight;
    }
    make(L"Button", L"Reverse path (R)", BS_PUSHBUTTON | WS_TABSTOP, PanelLeft, y + 8, PanelWidth, 28, IdReverse);
    make(L"Static", L"", SS_LEFTNOWORDWRAP | SS_SUNKEN, 6, CanvasHeight + 4, ClientWidth - 12, StatusHeight - 2,
         IdStatus);
}

void MainWindow::OnCommand(int id, int notification)
{
    if (id == IdReverse && notification == BN_CLICKED) {
        // Acts on lastLabel_, the label last dragged by a handle or highlighted, and lays out only
        // that one.
        scene_.Reverse(lastLabel_);
        scene_.LayOut(backDc_.get(), lastLabel_);
        // A cluster index belongs to the layout it was found in, so the highlight is dropped after
        // each new layout.
        highlight_ = {};
        const std::wstring note = FitNote(scene_, lastLabel_);
        SetStatus(Format(L"Label %d runs the other way.%ls%ls%ls", lastLabel_ + 1,
                         scene_.Flipped(lastLabel_) ? L" Kept upright: laid from the path's other end." : L"",
                         note.empty() ? L"" : L" ", note.c_str()));
        RedrawCanvas();
        SetFocus(window_);
        return;
    }
    if (notification != CBN_SELCHANGE)
        return;
    for (const OptionControl& option : OptionControls()) {
        if (option.id != id)
            continue;
        const LRESULT chosen = SendMessageW(GetDlgItem(window_, id), CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL answers a negative value when nothing is selected, which must not be used
        // as an index.
        if (chosen < 0 || chosen >= static_cast<LRESULT>(option.choices.size()))
            return;
        option.apply(scene_.Options(), option.choices[chosen].value);
        // The options belong to the whole scene, so every label is laid out again, unlike after a
        // drag or a reversal.
        scene_.LayOut(backDc_.get());
        highlight_ = {};
        SetStatus(WithFitNotes(Format(L"%ls: %ls.", option.caption, option.choices[chosen].text), scene_));
        RedrawCanvas();
        // Keys (R) go to the window again, not to the list.
        SetFocus(window_);
    }
}

void MainWindow::OnButtonDown(double x, double y)
{
    SetFocus(window_);
    dragged_ = scene_.FindHandle(x, y);
    // A negative label means that no handle was hit.
    if (dragged_.label < 0)
        return;
    lastLabel_ = dragged_.label;
    // With the mouse captured, moves and the button's release still arrive when the pointer leaves
    // the window.
    SetCapture(window_);
}

void MainWindow::OnMouseMove(double x, double y)
{
    if (dragged_.label >= 0) {
        const int label = dragged_.label;
        // A captured pointer can report places outside the window, even negative ones. The handle
        // stops at the canvas edge, between 0 and 779 across and 0 and 559 down, where it can be
        // grabbed again.
        x = x < 0 ? 0 : x >= CanvasWidth ? CanvasWidth - 1 : x;
        y = y < 0 ? 0 : y >= CanvasHeight ? CanvasHeight - 1 : y;
        scene_.MoveHandle(label, dragged_.handle, {x, y});
        const INT32 result = scene_.LayOut(backDc_.get(), label);
        highlight_ = {};
        const std::vector<RW_CLUSTER> clusters = scene_.Clusters(label);
        const std::wstring note = FitNote(scene_, label);
        // After a failed layout the note gives the reason. A layout that succeeds without any
        // cluster leaves the status line as it was, since there is no first cluster to report.
        if (result != RW_RESULT_OK)
            SetStatus(note);
        else if (!clusters.empty())
            SetStatus(Format(L"Label %d, handle %d at (%.0f, %.0f): first cluster at (%.1f, %.1f)%ls%ls", label + 1,
                             dragged_.handle + 1, x, y, clusters[0].origin.x, clusters[0].origin.y,
                             note.empty() ? L"" : L". ", note.c_str()));
        RedrawCanvas();
        return;
    }
    if (holdHighlight_)
        return;
    // Outside the canvas nothing counts as hit, so a highlight goes out when the pointer moves
    // onto the panel.
    const ClusterRef hit = InCanvas(x, y) ? scene_.HitTest(x, y) : ClusterRef{};
    // Moving within one cluster changes nothing, so it costs neither a status update nor a
    // repaint.
    if (hit.label == highlight_.label && hit.cluster == highlight_.cluster)
        return;
    Highlight(hit);
}

// With `hold`, later mouse moves leave this highlight alone until Highlight is called without it;
// a drag or a new layout still clears it. A reference to no label empties the status line but
// keeps lastLabel_, so the R key still has its label.
void MainWindow::Highlight(ClusterRef cluster, bool hold)
{
    holdHighlight_ = hold;
    highlight_ = cluster;
    if (cluster.label >= 0)
        lastLabel_ = cluster.label;
    SetStatus(cluster.label >= 0 ? DescribeCluster(cluster) : std::wstring());
    RedrawCanvas();
}

std::wstring MainWindow::DescribeCluster(ClusterRef ref) const
{
    const std::vector<RW_CLUSTER> clusters = scene_.Clusters(ref.label);
    // Checked before indexing, as the reference may name no cluster of the present layout.
    if (ref.cluster < 0 || ref.cluster >= static_cast<int>(clusters.size()))
        return {};
    const RW_CLUSTER& cluster = clusters[ref.cluster];
    const std::wstring characters = scene_.Label(ref.label).text.substr(cluster.textStart, cluster.textLength);
    std::wstring codes;
    // One code is written per UTF-16 unit: a cluster "ffi" gives U+0066 U+0066 U+0069.
    for (wchar_t unit : characters)
        codes += Format(L" U+%04X", static_cast<unsigned>(unit));
    return Format(L"Label %d, cluster %d of %d: \"%ls\"%ls", ref.label + 1, ref.cluster + 1,
                  static_cast<int>(clusters.size()), characters.c_str(), codes.c_str());
}

void MainWindow::RedrawCanvas()
{
    RECT canvas = {0, 0, CanvasWidth, CanvasHeight};
    // Only marks the canvas for a later WM_PAINT, so several changes can share one paint. The
    // background is not erased, as Paint covers the whole canvas; erasing would flicker.
    InvalidateRect(window_, &canvas, FALSE);
}

void MainWindow::Paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    const RECT canvas = {0, 0, CanvasWidth, CanvasHeight};
    // The frame is completed on the back DC and reaches the window in one copy, so half-painted
    // stages are not seen. BeginPaint also marks the area as painted; without it WM_PAINT would
    // keep coming.
    PaintFrame(backDc_.get(), canvas, scene_, highlight_);
    BitBlt(dc, 0, 0, CanvasWidth, CanvasHeight, backDc_.get(), 0, 0, SRCCOPY);
    EndPaint(window_, &paint);
}

void MainWindow::SetStatus(const std::wstring& text)
{
    SetWindowTextW(GetDlgItem(window_, IdStatus), text.c_str());
}

bool MainWindow::SaveScreenshot(const std::wstring& file)
{
    RECT client;
    GetClientRect(window_, &client);
    const int width = client.right, height = client.bottom;
    // Bitmap rows are padded to a multiple of four bytes: 1010 pixels take 3030 bytes and become
    // 3032.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // Positive, so the rows are stored bottom-up, the usual order in a BMP file, and can be
    // written out as they lie in memory.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(stride) * height;
    void* bits = nullptr;
    gdi::TWindowDC windowDc(window_);
    gdi::TMemoryDC memory(CreateCompatibleDC(windowDc.get()));
    gdi::TBitmapOwner bitmap(CreateDIBSection(windowDc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap)
        return false;
    {
        gdi::TSelection selected(memory.get(), bitmap.get());
        if (!BitBlt(memory.get(), 0, 0, width, height, windowDc.get(), 0, 0, SRCCOPY))
            return false;
    }
    // The bits are read directly below, so GDI must have finished the copy first.
    GdiFlush();
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42;
    // 14 + 40 = 54 bytes: at 24 bits per pixel no colour table stands between the headers and the
    // pixels.
    header.bfOffBits = sizeof(header) + sizeof(info.bmiHeader);
    header.bfSize = header.bfOffBits + info.bmiHeader.biSizeImage;
    FILE* out = _wfopen(file.c_str(), L"wb");
    if (!out)
        return false;
    const bool written = fwrite(&header, sizeof(header), 1, out) == 1 &&
                         fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out) == 1 &&
                         fwrite(bits, info.bmiHeader.biSizeImage, 1, out) == 1;
    // fclose comes first in the test, so the file is closed even after a failed write. Its own
    // result counts too, because buffered data may fail to reach the disk only then.
    return fclose(out) == 0 && written;
}

} // namespace labelshow
