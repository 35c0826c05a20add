// The program's application object: its forms, its title, its message loop,
// its help file and its exception box. An exception that escapes an event
// handler is shown in a message box captioned with the title, and the
// program goes on.
//
// The message loop lets a form with KeyPreview see key presses before its
// controls, then gives the keyboard interface of dialogs to every form (Tab
// between controls, Esc presses the form's cancel button).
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

    // The help file that HelpCommand opens; none when empty.
    const std::string& HelpFile() const { return helpFile_; }
    void SetHelpFile(const std::string& helpFile) { helpFile_ = helpFile; }
    // Runs the system's help viewer on HelpFile (a HELP_ command and its
    // data); false when there is no help file or the viewer refused.
    bool HelpCommand(UINT command, ULONG_PTR data);

    // Inside a catch block: shows the exception being handled.
    void HandleException() noexcept;
    void ShowException(const std::exception& error) noexcept;

private:
    void DestroyForms();

    // True when the message went to a form's keyboard handling instead.
    static bool FormTookMessage(MSG& message);

    std::string title_;
    std::string helpFile_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

extern TApplication Application;

} // namespace forms
