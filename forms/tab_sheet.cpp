/*
 * Enrols each sheet in its page control at construction and has the tabs updated whenever its
 * visibility is set.
 */
#include "forms/tab_sheet.h"

#include "forms/page_control.h"

namespace forms {

TTabSheet::TTabSheet(TPageControl& pageControl) : TControl(&pageControl), pageControl_(pageControl)
{
    SetAlign(TAlign::alClient);
    pageControl_.AddPage(*this);
}

void TTabSheet::SetTabVisible(bool tabVisible)
{
    tabVisible_ = tabVisible;
    pageControl_.UpdateTabs();
}

} // namespace forms
