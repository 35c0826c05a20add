// Watches for the library's own error box ("Error") from another thread,
// records its text and closes it with OK, so a test can check what happens
// after the box, as a user who clicks OK would see it.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

class ErrorBoxCloser {
public:
    ErrorBoxCloser() : worker_([this] { Run(); }) {}
    ~ErrorBoxCloser()
    {
        stop_ = true;
        worker_.join();
    }
    ErrorBoxCloser(const ErrorBoxCloser&) = delete;
    ErrorBoxCloser& operator=(const ErrorBoxCloser&) = delete;

    int boxes() const { return boxes_; }
    std::string lastText() const { return lastText_; }

private:
    static BOOL CALLBACK CollectText(HWND child, LPARAM param)
    {
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") == 0) {
            char text[1100] = {};
            GetWindowTextA(child, text, sizeof text);
            if (text[0])
                *reinterpret_cast<std::string*>(param) = text;
        }
        return TRUE;
    }

    void Run()
    {
        while (!stop_) {
            HWND box = FindWindowA("#32770", "Error");
            if (box && IsWindowVisible(box)) {
                std::string text;
                EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&text));
                lastText_ = text;
                ++boxes_;
                SendMessageA(box, WM_COMMAND, IDOK, 0);
                while (IsWindow(box) && !stop_)
                    Sleep(5);
            }
            Sleep(10);
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<int> boxes_{0};
    std::string lastText_;
    std::thread worker_;
};
