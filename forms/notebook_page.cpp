/*
 * Fills the notebook with the page and registers it there, which sets its visibility.
 */
#include "forms/notebook_page.h"

#include "forms/notebook.h"

namespace forms {

TNotebookPage::TNotebookPage(TNotebook& notebook) : TControl(&notebook)
{
    SetAlign(TAlign::alClient);
    notebook.AddPage(*this);
}

} // namespace forms
