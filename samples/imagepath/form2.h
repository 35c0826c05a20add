// imagepath's only form: an image filling the client area, drawn once when
// the form is created, through rwlib100 bound at run time.
#pragma once

#include "forms/form.h"
#include "forms/image.h"

class TForm2 : public forms::TForm {
public:
    TForm2();

    forms::TImage Image1{*this};

private:
    void FormCreate(forms::TControl& sender);
};

extern TForm2* Form2;
