// The program's application object: its forms, its title, its message loop
// and its exception box. An exception that escapes an event handler is shown
// in a message box captioned with the title, and the program goes on.
#pragma once

#include "forms/form.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace forms {

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The executable's name without its extension unless set.
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // The first form created; closing it ends Run.
    TForm* MainForm() const { return mainForm_; }

    // Creates a form of the given class, owned by the application, and lets
    // it make its window and fire OnCreate.
    template <class TFormClass>
    void CreateForm(TFormClass*& reference)
    {
        auto form = std::make_unique<TFormClass>();
        reference = form.get();
        TForm& created = *form;
        forms_.push_back(std::move(form));
        if (!mainForm_)
            mainForm_ = &created;
        created.AfterConstruction();
    }

    // Shows the main form and runs the message loop until Terminate; then the
    // forms are destroyed.
    void Run();
    void Terminate();

    // Inside a catch block: shows the exception being handled.
    void HandleException() noexcept;
    void ShowException(const std::exception& error) noexcept;

private:
    void DestroyForms();

    std::string title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

extern TApplication Application;

} // namespace forms
