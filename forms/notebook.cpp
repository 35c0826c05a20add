/*
 * Keeps the pages' visibility in step with the page index.
 */
#include "forms/notebook.h"

#include "forms/notebook_page.h"

namespace forms {

void TNotebook::AddPage(TNotebookPage& page)
{
    pages_.push_back(&page);
    // The new page's index is size - 1, so the first page gets 0 and is shown.
    page.SetVisible(static_cast<int>(pages_.size()) - 1 == pageIndex_);
}

void TNotebook::SetPageIndex(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    pageIndex_ = index;
    for (int i = 0; i < PageCount(); ++i)
        pages_[static_cast<size_t>(i)]->SetVisible(i == pageIndex_);
}

} // namespace forms
