// Watches this process for message boxes with a given caption from another
// thread, records their text and closes each with OK, as a user would.
// Caption and text are UTF-8, read through the wide calls.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// The worker thread polls for a box while the owner reads the count and the last text from its own
// thread. The watcher can't be copied, since the thread works on this very object.
class BoxWatcher {
public:
    explicit BoxWatcher(std::string caption) : caption_(std::move(caption)), worker_([this] { Run(); }) {}
    // Both loops in Run test stop_, so the join ends even if a box refuses to close.
    ~BoxWatcher()
    {
        stop_ = true;
        worker_.join();
    }
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    int boxes() const { return boxes_; }
    std::string lastText() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastText_;
    }

private:
    static std::wstring Wide(const std::string& text)
    {
        wchar_t wide[1024] = {};
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide, 1024);
        return wide;
    }

    static BOOL CALLBACK CollectText(HWND child, LPARAM param)
    {
        char className[32] = {};
        GetClassNameA(child, className, sizeof className);
        wchar_t text[1024] = {};
        GetWindowTextW(child, text, 1024);
        char utf8[4096] = {};
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
        // Empty statics, such as the one holding the icon, are skipped. If several have text, the
        // last one enumerated wins.
        if (lstrcmpiA(className, "Static") == 0 && utf8[0])
            *reinterpret_cast<std::string*>(param) = utf8;
        return TRUE;
    }

    void Run()
    {
        while (!stop_) {
            HWND box = FindWindowW(L"#32770", Wide(caption_).c_str());
            if (box && IsWindowVisible(box)) {
                std::string text;
                EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&text));
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    lastText_ = text;
                }
                // Counted after the text is stored, so a caller that sees the count rise won't
                // read the previous box's text.
                ++boxes_;
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                // Waiting for the window to vanish keeps one box from being counted again on the
                // next pass.
                while (IsWindow(box) && !stop_)
                    Sleep(5);
            }
            Sleep(10);
        }
    }

    const std::string caption_;
    std::atomic<bool> stop_{false};
    std::atomic<int> boxes_{0};
    mutable std::mutex mutex_;
    std::string lastText_;
    // Declared last because members are initialised in this order: the thread starts at once and
    // uses all those above.
    std::thread worker_;
};
