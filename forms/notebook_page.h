// One page of a TNotebook: a container that fills the notebook and is shown
// only while it is the notebook's page.
#pragma once

#include "forms/control.h"

namespace forms {

class TNotebook;

class TNotebookPage : public TControl {
public:
    explicit TNotebookPage(TNotebook& notebook);
};

} // namespace forms
