#pragma once
// Modal message boxes, as the engine and the forms show them. Flags and answers are the
// Windows values.
#include <string>

#include "ui/Types.h"

namespace ui {

constexpr unsigned mbOk = 0x0, mbOkCancel = 0x1, mbYesNoCancel = 0x3, mbYesNo = 0x4,
                   mbIconError = 0x10, mbIconQuestion = 0x20, mbIconWarning = 0x30,
                   mbIconInformation = 0x40;
constexpr int idOk = 1, idCancel = 2, idYes = 6, idNo = 7;

// Owner 0: the active form, else the application's owner window.
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags,
                   TWindowHandle owner = 0);

}  // namespace ui
