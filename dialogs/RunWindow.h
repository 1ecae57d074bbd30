#pragma once
// What the project form and the variant table need of the window that runs the calculation: its
// write command, the exchange file, the report preview and the end of the run. The main window
// implements it and hands itself to the forms, which so never see it; the run's fields are the
// run object's (dialogs/Run.h).
#include <string>

#include "ui/Types.h"

class TRunWindow {
 public:
  // The write command: the save dialog, then the calculation data file.
  virtual void miWriteClick(ui::TComponent& sender) = 0;
  virtual void WriteExchangeFile(const std::string& FileName) = 0;
  virtual void ShowResultReport() = 0;
  // A close request to the window, which ends the run.
  virtual void CloseRun() = 0;

 protected:
  ~TRunWindow() = default;
};
