#pragma once
// Saves what the screen shows of a window as a 24-bit BMP file, for looking at a form under Wine.
#include <string>

#include "tests/host_win32/WindowDriver.h"

inline void SaveWindowShot(HWND window, const std::string& path) { driver::Screenshot(window, path); }
