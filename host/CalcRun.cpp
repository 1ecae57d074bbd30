#include "host/CalcRun.h"

#include <stdexcept>

#include "dialogs/PX_Proj.h"
#include "engine/CalcState.h"
#include "engine/ErrorMessage.h"
#include "host/HelpTopics.h"
#include "host/PX_Main.h"
#include "host/RunPaths.h"
#include "i18n/vorTranslator.h"
#include "ui/Forms.h"
#include "ui/MessageBox.h"

namespace {

// The host's window owns the library's windows for the length of a run.
class TRunOwner {
 public:
  explicit TRunOwner(ui::TWindowHandle hostWnd) { ui::Application.SetOwnerWindow(hostWnd); }
  ~TRunOwner() { ui::Application.SetOwnerWindow(0); }
  TRunOwner(const TRunOwner&) = delete;
  TRunOwner& operator=(const TRunOwner&) = delete;
};

// One of the run's windows, reachable through its global reference while it exists; the later
// one made is destroyed first, also when the run ends in an error.
template <class T>
class TRunForm {
 public:
  explicit TRunForm(T*& global) : FGlobal(global), FForm(ui::CreateForm<T>()) { FGlobal = FForm.get(); }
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
  TRunOwner owner(hostWnd);
  // The calculation object's input errors, as message boxes of the run's windows.
  TErrorMessageScope inputErrors([](TOwnerWindow errorOwner, const std::string& text) {
    ui::ShowMessageBox(text, "Ошибка", ui::mbOk | ui::mbIconError, errorOwner);
  });
  ui::Application.HelpFile = strModuleDir + "Torvs.Hlp";
  ui::Application.HelpAnchors = HelpTopicAnchors();
  try {
    TRunForm<TMainForm> mainForm(MainForm);
    TRunForm<TFormProj> formProj(FormProj);
    if (!FormProj->TablesFound()) return std::nullopt;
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
