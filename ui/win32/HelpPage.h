#pragma once
// F1 under Windows: WinHelp on the help file when it is there, else the HTML page beside it at
// the topic's anchor in the default browser, else nothing.
#include <windows.h>

#include <string>

namespace ui {

void ShowHelpTopic(HWND owner, const std::string& helpFile, int context);

}  // namespace ui
