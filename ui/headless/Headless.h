#pragma once
// Back end without windows, for tests: every property and event works; a modal showing runs the
// steps of a script the test queued; message boxes, dialogs and help requests are recorded and
// answered from queues.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/Backend.h"
#include "ui/Forms.h"

namespace ui {

class THeadless : public TBackend {
 public:
  // A step runs while `active` is the innermost modal form; it acts like the user would
  // (see ui/headless/User.h). Steps are taken in order by whichever modal loop is running.
  using TStep = std::function<void(TForm& active)>;
  void Then(TStep step) { FSteps.push_back(std::move(step)); }
  std::size_t PendingSteps() const { return FSteps.size(); }
  // Modal loops that ran out of steps and were closed with mrCancel (a test fault).
  int UnscriptedModals = 0;

  struct TMessage {
    std::string Text, Caption;
    unsigned Flags;
    TWindowHandle Owner;
  };
  std::vector<TMessage> Messages;            // every message box shown
  std::deque<int> MessageAnswers;            // answers in turn; idOk (or idYes) when empty
  // The test's answer to each file dialog in turn: a name, or nullopt for Cancel.
  std::deque<std::optional<std::string>> DialogAnswers;
  std::vector<std::string> DialogTitles;     // every file dialog run
  std::vector<std::pair<std::string, int>> HelpRequests;   // help file, topic
  std::vector<std::string> ClipboardTexts;   // every text put on the clipboard
  std::vector<TReportLayout> Previews;       // every report previewed, closed at once

  void RunModal(TForm& form) override;
  void ShowForm(TForm& form) override;
  void HideForm(TForm& form) override;
  void PostClose(TForm& form) override;
  void Forget(TForm& form) override;
  void ProcessMessages() override;
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags,
                 TWindowHandle owner) override;
  bool ExecuteDialog(TOpenDialog& dialog) override;
  void PreviewReport(const TReportLayout& layout, TWindowHandle) override { Previews.push_back(layout); }
  void ShowHelp(const std::string& helpFile, int context) override;
  void SetClipboardText(const std::string& text) override { ClipboardTexts.push_back(text); }
  TWindowHandle Handle(TWinControl& control) override;
  void FocusChanged(TWinControl&) override {}

 private:
  std::deque<TStep> FSteps;
  std::deque<TForm*> FPosted;
};

// Installs a fresh headless back end in Application and gives it.
THeadless& UseHeadless();

}  // namespace ui
