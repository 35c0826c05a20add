// The text box a grid shows over a cell while the user edits it. Enter (or
// leaving it) keeps the text, Esc drops it; the grid decides what follows.
#pragma once

#include "forms/edit.h"

#include <functional>

namespace forms {

class TInplaceEdit : public TEdit {
public:
    explicit TInplaceEdit(TControl& grid);

    // Called once per edit: true to keep the text, false to drop it; with
    // the key that ended it (0 when the edit lost the focus).
    std::function<void(bool keep, WORD key)> OnDone;

protected:
    void CreateParams(TCreateParams& params) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Done(bool keep, WORD key);
};

} // namespace forms
