// Watches this process for message boxes with a given caption from another
// thread, records their text and closes each with OK, as a user who clicks
// OK would; so a test can check what happens after the box. Caption and text
// are UTF-8 (the library's own error box is captioned "Error").
#pragma once

#include "support/text_encoding.h"
#include "support/window_text.h"

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class BoxCloser {
public:
    explicit BoxCloser(std::string caption) : caption_(Wide(caption)), worker_([this] { Run(); }) {}
    ~BoxCloser()
    {
        stop_ = true;
        worker_.join();
    }
    BoxCloser(const BoxCloser&) = delete;
    BoxCloser& operator=(const BoxCloser&) = delete;

    int boxes() const { return boxes_; }
    std::string lastText() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastText_;
    }

private:
    // The box's text is its last non-empty static control (the icon is an empty one).
    static BOOL CALLBACK CollectText(HWND child, LPARAM param)
    {
        char className[32] = {};
        GetClassNameA(child, className, sizeof className);
        const std::string text = Utf8(WideWindowText(child));
        if (lstrcmpiA(className, "Static") == 0 && !text.empty())
            *reinterpret_cast<std::string*>(param) = text;
        return TRUE;
    }

    void Run()
    {
        while (!stop_) {
            HWND box = FindWindowW(L"#32770", caption_.c_str());
            if (box && IsWindowVisible(box)) {
                std::string text;
                EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&text));
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    lastText_ = text;
                }
                ++boxes_;
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                while (IsWindow(box) && !stop_)
                    Sleep(5);
            }
            Sleep(10);
        }
    }

    const std::wstring caption_;
    std::atomic<bool> stop_{false};
    std::atomic<int> boxes_{0};
    mutable std::mutex mutex_;
    std::string lastText_;
    std::thread worker_;
};
