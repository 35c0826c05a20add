// The system's dialog for opening a picture file. The filter is written as
// pairs "description|pattern|description|pattern...".
#pragma once

#include <windows.h>

#include <string>

namespace forms {

class TOpenPictureDialog {
public:
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& filter) { filter_ = filter; }

    // The file chosen (UTF-8), once Execute answered true.
    const std::string& FileName() const { return fileName_; }

    bool Execute(HWND owner);

private:
    std::string filter_;
    std::string fileName_;
};

} // namespace forms
