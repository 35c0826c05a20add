// formpath's only form: it draws "String by circle" around a circle whose
// size follows the form's.
#pragma once

#include "forms/form.h"

class TForm2 : public forms::TForm {
public:
    TForm2();

private:
    void FormPaint(forms::TControl& sender);
};

extern TForm2* Form2;
