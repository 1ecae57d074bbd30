#pragma once
// What a back end does for the model: windows and their message loop, or none at all. Everything
// the program shows the engineer goes through it: forms, message boxes, file dialogs, help, the
// clipboard and the report preview (printing is the preview's). The program chooses it where it
// starts: the DLL the Win32 one, the tests the headless one.
#include <string>

#include "report/ReportLayout.h"
#include "ui/Types.h"

namespace ui {

class TForm;
class TWinControl;
class TOpenDialog;

class TBackend {
 public:
  virtual ~TBackend() = default;
  // Shows the form and runs its modal loop until the form's ModalResult is set and
  // TForm::CloseModalCheck passes; hides it again.
  virtual void RunModal(TForm& form) = 0;
  virtual void ShowForm(TForm& form) = 0;
  virtual void HideForm(TForm& form) = 0;
  virtual void PostClose(TForm& form) = 0;   // delivered after the current handler returns
  virtual void Forget(TForm& form) = 0;      // the form is being destroyed: drop what is queued for it
  virtual void ProcessMessages() = 0;
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags,
                         TWindowHandle owner) = 0;
  virtual bool ExecuteDialog(TOpenDialog& dialog) = 0;
  // Shows a built report modally above owner (0: the innermost modal form, else the application's
  // owner window) until the engineer closes it; it is printed from there.
  virtual void PreviewReport(const TReportLayout& layout, TWindowHandle owner) = 0;
  virtual void ShowHelp(const std::string& helpFile, int context) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;   // replaces what was there
  virtual TWindowHandle Handle(TWinControl& control) = 0;
  virtual void FocusChanged(TWinControl& control) = 0;   // the model moved the focus here
};

}  // namespace ui
