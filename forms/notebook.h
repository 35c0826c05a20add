// A stack of pages of which one is shown at a time; the program turns them
// (there are no tabs).
#pragma once

#include "forms/control.h"

#include <vector>

namespace forms {

class TNotebookPage;

class TNotebook : public TControl {
public:
    explicit TNotebook(TControl& parent) : TControl(&parent) {}

    int PageIndex() const { return pageIndex_; }
    void SetPageIndex(int index);
    int PageCount() const { return static_cast<int>(pages_.size()); }

    // For TNotebookPage: pages in the order they were made; the first is shown.
    void AddPage(TNotebookPage& page);

private:
    std::vector<TNotebookPage*> pages_;
    int pageIndex_ = 0;
};

} // namespace forms
