/*
 * Gives a run's calculation the message box that shows its input errors, and marks the run
 * finished once its exchange file is written.
 */
#include "dialogs/Run.h"

#include "dialogs/RunWindow.h"
#include "ui/MessageBox.h"

void ShowInputError(TOwnerWindow owner, const std::string& text) {
  ui::ShowMessageBox(text, "Ошибка", ui::mbOk | ui::mbIconError, owner);
}

TRun::TRun(TCalcState& state) : State(state), Calculation(ShowInputError) {}

void TRun::Finish(TRunWindow& window) {
  window.WriteExchangeFile(ExchangeFileName);
  ResultReady = true;
  CalcFinished = true;
}
