// A DC's whole state (objects, modes, colours, path) saved for one scope and
// put back on every way out.
#pragma once

#include <windows.h>

class SavedDc {
public:
    explicit SavedDc(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~SavedDc()
    {
        if (saved_)
            RestoreDC(dc_, saved_);
    }
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;
    bool Saved() const { return saved_ != 0; }

private:
    HDC dc_;
    int saved_;
};
