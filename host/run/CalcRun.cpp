#include "host/run/CalcRun.h"

#include <stdexcept>

#include "dialogs/PX_Proj.h"
#include "dialogs/Run.h"
#include "engine/ErrorMessage.h"
#include "host/texts/HelpTopics.h"
#include "i18n/text/Cp1251.h"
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
// window over the state the first run still uses.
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
  explicit TProjectFormAhead(TFormProj& form) {
    ui::Application.OnIdle = [&form] {
      ui::Application.Backend().Handle(form);
      ui::Application.OnIdle = nullptr;
    };
  }
  ~TProjectFormAhead() { ui::Application.OnIdle = nullptr; }
  TProjectFormAhead(const TProjectFormAhead&) = delete;
  TProjectFormAhead& operator=(const TProjectFormAhead&) = delete;
};

// Shows the main window modally; gives the exchange file's path when the calculation was finished.
// hostPath: the path handed over by KeltRun_ToothedBeltCalc, or none for Run_ToothedBeltCalc.
std::optional<std::string> Run(TCalcState& state, ui::TWindowHandle hostWnd, const std::string* hostPath) {
  if (RunInProgress) return std::nullopt;   // a call made during a run changes nothing of it
  TRunInProgress inProgress;
  TRunOwner owner(hostWnd);
  ui::Application.HelpFile = state.strModuleDir + "Torvs.Hlp";
  ui::Application.HelpAnchors = HelpTopicAnchors();
  try {
    TRun run(state);
    const auto mainForm = ui::CreateForm<TMainForm>(run);
    if (!mainForm->ProjectForm().TablesFound()) return std::nullopt;
    TProjectFormAhead projectFormAhead(mainForm->ProjectForm());
    const bool defaultPath = !hostPath || IsBlankPath(*hostPath);
    run.ExchangeFileName = defaultPath ? DefaultExchangePath(TempFolder()) : *hostPath;
    // The host reads the path back in Windows-1251.
    if (hostPath && !FitsCp1251(run.ExchangeFileName))
      throw std::runtime_error(Translate("Путь файла обмена содержит знаки вне кодировки Windows-1251, расчет не начат:") +
                               LineBreak + run.ExchangeFileName);
    if (hostPath && Utf8ToCp1251(run.ExchangeFileName).Bytes.size() >= MaxResultPathBytes)
      throw std::runtime_error(Translate("Путь файла обмена длиннее 259 символов, расчет не начат:") + LineBreak +
                               run.ExchangeFileName);
    if (!defaultPath) mainForm->ReadDataFile(run.ExchangeFileName);
    run.SaveInputsToExchange = hostPath != nullptr;
    mainForm->ShowModal();
    if (!run.ResultReady) return std::nullopt;
    return run.ExchangeFileName;
  } catch (...) {
    ShowRunError(std::current_exception());
    return std::nullopt;
  }
}

}  // namespace

void RunCalc(TCalcState& state, ui::TWindowHandle hostWnd) { Run(state, hostWnd, nullptr); }

std::optional<TCp1251Text> KeltRunCalc(TCalcState& state, ui::TWindowHandle hostWnd, const TCp1251Text& hostPath) {
  const std::string path = Cp1251ToUtf8(hostPath);
  const std::optional<std::string> exchangePath = Run(state, hostWnd, &path);
  if (!exchangePath) return std::nullopt;
  return Utf8ToCp1251(*exchangePath);
}

void ShowRunError(std::exception_ptr error) noexcept {
  try {
    ui::Application.HandleException(error);
  } catch (...) {
    // Nothing more can be told; the host goes on.
  }
}
