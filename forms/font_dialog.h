// The system's font dialog: it starts from Font and, when the user confirms,
// leaves the chosen font (face, size, style, character set, pitch and, with
// effects, colour) in Font.
#pragma once

#include "forms/font.h"

#include <windows.h>

namespace forms {

using TFontDialogOptions = unsigned;
constexpr TFontDialogOptions fdEffects = 1;      // underline, strike-out and colour
constexpr TFontDialogOptions fdTrueTypeOnly = 2; // outline fonts only

class TFontDialog {
public:
    TFont& Font() { return font_; }

    TFontDialogOptions Options() const { return options_; }
    void SetOptions(TFontDialogOptions options) { options_ = options; }

    // True when the user confirmed a font.
    bool Execute(HWND owner);

private:
    TFont font_;
    TFontDialogOptions options_ = fdEffects;
};

} // namespace forms
