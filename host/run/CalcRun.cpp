#include "host/run/CalcRun.h"

#include <stdexcept>
#include <utility>

#include "dialogs/PX_Proj.h"
#include "engine/CalcState.h"
#include "engine/ErrorMessage.h"
#include "host/texts/HelpTopics.h"
#include "host/mainform/PX_Main.h"
#include "host/files/RunPaths.h"
#include "i18n/translator/vorTranslator.h"
#include "ui/Backend.h"
#include "ui/Forms.h"

namespace {

// The host's window owns the library's windows for the length of a run.
class TRunOwner {
 public:
  explicit TRunOwner(ui::TWindowHandle hostWnd) { ui::Application.SetOwnerWindow(hostWnd); }
  ~TRunOwner() { ui::Application.SetOwnerWindow(0); }
  TRunOwner(const TRunOwner&) = delete;
  TRunOwner& operator=(const TRunOwner&) = delete;
};

// A run lasts from its entry point's call to its return. A host may call again from a message
// handler of its own that runs under the run's modal loop: a second run would make a second main
// window and, when it ends, clear the globals the first run still uses.
bool RunInProgress = false;

class TRunInProgress {
 public:
  TRunInProgress() { RunInProgress = true; }
  ~TRunInProgress() { RunInProgress = false; }
  TRunInProgress(const TRunInProgress&) = delete;
  TRunInProgress& operator=(const TRunInProgress&) = delete;
};

// Making the project form's thirty-odd windows is most of the time its command takes (about 90 ms
// under Wine): they are made once the main window is idle, waiting for the engineer.
class TProjectFormAhead {
 public:
  TProjectFormAhead() {
    ui::Application.OnIdle = [] {
      if (FormProj) ui::Application.Backend().Handle(*FormProj);
      ui::Application.OnIdle = nullptr;
    };
  }
  ~TProjectFormAhead() { ui::Application.OnIdle = nullptr; }
  TProjectFormAhead(const TProjectFormAhead&) = delete;
  TProjectFormAhead& operator=(const TProjectFormAhead&) = delete;
};

// One of the run's windows, reachable through its global reference while it exists; the later
// one made is destroyed first, also when the run ends in an error.
template <class T>
class TRunForm {
 public:
  template <class... Args>
  explicit TRunForm(T*& global, Args&&... args)
      : FGlobal(global), FForm(ui::CreateForm<T>(std::forward<Args>(args)...)) {
    FGlobal = FForm.get();
  }
  ~TRunForm() {
    FForm.reset();
    FGlobal = nullptr;
  }
  TRunForm(const TRunForm&) = delete;
  TRunForm& operator=(const TRunForm&) = delete;

 private:
  T*& FGlobal;
  ui::TFormPtr<T> FForm;
};

// Shows the main window modally; gives the exchange file's path when the calculation was finished.
// hostPath: the path handed over by KeltRun_ToothedBeltCalc, or none for Run_ToothedBeltCalc.
std::optional<std::string> Run(ui::TWindowHandle hostWnd, const std::string* hostPath) {
  if (RunInProgress) return std::nullopt;   // a call made during a run changes nothing of it
  TRunInProgress inProgress;
  TRunOwner owner(hostWnd);
  ui::Application.HelpFile = strModuleDir + "Torvs.Hlp";
  ui::Application.HelpAnchors = HelpTopicAnchors();
  try {
    TRunForm<TMainForm> mainForm(MainForm);
    TRunForm<TFormProj> formProj(FormProj, MainForm);
    if (!FormProj->TablesFound()) return std::nullopt;
    TProjectFormAhead projectFormAhead;
    const bool defaultPath = !hostPath || IsBlankPath(*hostPath);
    MainForm->FExchangeFileName = defaultPath ? DefaultExchangePath(TempFolder()) : *hostPath;
    if (hostPath && MainForm->FExchangeFileName.size() >= MaxResultPathBytes)
      throw std::runtime_error(Translate("Путь файла обмена длиннее 259 символов, расчет не начат:") + LineBreak +
                               MainForm->FExchangeFileName);
    if (!defaultPath) MainForm->ReadDataFile(MainForm->FExchangeFileName);
    MainForm->FSaveInputsToExchange = hostPath != nullptr;
    MainForm->ShowModal();
    if (!MainForm->FResultReady) return std::nullopt;
    return MainForm->FExchangeFileName;
  } catch (...) {
    ShowRunError(std::current_exception());
    return std::nullopt;
  }
}

}  // namespace

void RunCalc(ui::TWindowHandle hostWnd) { Run(hostWnd, nullptr); }

std::optional<std::string> KeltRunCalc(ui::TWindowHandle hostWnd, const std::string& hostPath) {
  return Run(hostWnd, &hostPath);
}

void ShowRunError(std::exception_ptr error) noexcept {
  try {
    ui::Application.HandleException(error);
  } catch (...) {
    // Nothing more can be told; the host goes on.
  }
}
