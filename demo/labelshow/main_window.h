// labelshow's window: the labels painted through a back buffer, handles
// dragged with the mouse, the cluster under the pointer highlighted and named
// on the status line, and the panel of layout options.
#pragma once

#include "scene.h"

#include "gdi/plain_owners.h"

#include <windows.h>

#include <string>

namespace labelshow {

class MainWindow {
public:
    MainWindow() = default;
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Registers the class and opens the window; null on failure.
    static HWND Open(HINSTANCE instance, MainWindow* window);

    // Paints the window as it is now into a 24-bit BMP file (the panel
    // included, read back from the window's DC); false on failure.
    bool SaveScreenshot(const std::wstring& file);
    // Highlights a cluster as if the pointer were over it; with `hold` the
    // pointer moves nothing afterwards (for a screenshot).
    void Highlight(ClusterRef cluster, bool hold = false);

    HWND handle() const { return window_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls();
    void OnCommand(int id, int notification);
    void OnMouseMove(double x, double y);
    void OnButtonDown(double x, double y);
    void Paint();
    void RedrawCanvas();
    void SetStatus(const std::wstring& text);
    std::wstring DescribeCluster(ClusterRef cluster) const;

    HWND window_ = nullptr;
    HFONT uiFont_ = nullptr;
    Scene scene_;
    gdi::TMemoryDC backDc_;
    gdi::TBitmapOwner backBitmap_;
    HGDIOBJ backPrevious_ = nullptr;
    HandleRef dragged_;
    int lastLabel_ = 0;
    ClusterRef highlight_;
    bool holdHighlight_ = false;
};

} // namespace labelshow
