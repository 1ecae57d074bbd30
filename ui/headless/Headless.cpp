/*
 * Drives modal forms from two queues, posted closes and scripted steps. RunModal delivers closes
 * first, then looks at the modal result, and takes a step only when both leave it nothing to do. A
 * step that shows another form modally starts an inner RunModal on the same queues, which takes
 * the following steps until its form closes. Message boxes and file dialogs are recorded and
 * answered at once, without a loop.
 */
#include "ui/headless/Headless.h"

#include <algorithm>

#include "ui/Dialogs.h"
#include "ui/MessageBox.h"

namespace ui {

void THeadless::RunModal(TForm& form) {
  for (;;) {
    // Deliver posted close requests; those behind this form's own close wait for the outer loops.
    while (!FPosted.empty() && form.ModalResult() == mrNone) {
      TForm* target = FPosted.front();
      FPosted.pop_front();
      Application.Guard([&] { target->Close(); });
    }
    if (form.ModalResult() != mrNone) {
      // Stays true when CloseModalCheck throws, so a failing check ends the loop instead of
      // repeating it.
      bool closes = true;
      Application.Guard([&] { closes = form.CloseModalCheck(); });
      if (closes) return;
      continue;
    }
    if (FSteps.empty()) {
      ++UnscriptedModals;
      form.SetModalResult(mrCancel);
      // The answer is ignored: with no steps left, a form that refuses to close would keep the
      // loop running forever.
      Application.Guard([&] { form.CloseModalCheck(); });
      return;
    }
    // The step leaves the queue before it runs, since it may open a modal form whose loop takes
    // the next one.
    TStep step = std::move(FSteps.front());
    FSteps.pop_front();
    Application.Guard([&] { step(form); });
  }
}

void THeadless::ShowForm(TForm&) {}
void THeadless::HideForm(TForm&) {}

void THeadless::PostClose(TForm& form) { FPosted.push_back(&form); }

// FPosted holds plain pointers, so a form must be forgotten before it is destroyed; all its queued
// closes go.
void THeadless::Forget(TForm& form) { FPosted.erase(std::remove(FPosted.begin(), FPosted.end(), &form), FPosted.end()); }

void THeadless::ProcessMessages() {
  // A close that ends a modal showing stops here: the loop of that form takes over.
  while (!FPosted.empty()) {
    TForm* target = FPosted.front();
    FPosted.pop_front();
    Application.Guard([&] { target->Close(); });
    if (target->Modal()) return;
  }
}

int THeadless::MessageBox(const std::string& text, const std::string& caption, unsigned flags, TWindowHandle owner) {
  Messages.push_back({text, caption, flags, owner});
  if (!MessageAnswers.empty()) {
    const int answer = MessageAnswers.front();
    MessageAnswers.pop_front();
    return answer;
  }
  // The low four bits hold the button set; icon and default-button bits above them do not affect
  // the answer.
  const unsigned buttons = flags & 0xF;
  return buttons == mbYesNo || buttons == mbYesNoCancel ? idYes : idOk;
}

bool THeadless::ExecuteDialog(TOpenDialog& dialog) {
  DialogTitles.push_back(dialog.Title);
  if (DialogAnswers.empty()) return false;
  const std::optional<std::string> answer = DialogAnswers.front();
  DialogAnswers.pop_front();
  if (!answer) return false;
  dialog.FileName = WithDefaultExt(*answer, dialog.DefaultExt);
  return true;
}

void THeadless::ShowHelp(const std::string& helpFile, int context) { HelpRequests.emplace_back(helpFile, context); }

// The control's address is unique and never zero while the control lives.
TWindowHandle THeadless::Handle(TWinControl& control) { return reinterpret_cast<TWindowHandle>(&control); }

THeadless& UseHeadless() {
  auto backend = std::make_unique<THeadless>();
  THeadless& ref = *backend;
  Application.SetBackend(std::move(backend));
  return ref;
}

}  // namespace ui
