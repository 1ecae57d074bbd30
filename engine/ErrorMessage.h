#pragma once
// How the calculation object tells the engineer of an input error. The object holds no platform of
// its own: whoever makes it hands it the error box. The forms give it the message box of the
// application's back end (caption "Ошибка", the error icon, OK, owned by the given window); the
// command-line tool and the tests keep the texts.
#include <cstdint>
#include <functional>
#include <string>

using TOwnerWindow = std::uintptr_t;   // HWND under Windows; 0 = no owner

// The line break inside the library's messages: LF, then CR. The message box breaks the line on it
// all the same, and the texts that callers and tests compare keep these bytes in this order.
inline const std::string LineBreak = "\n\r";

// owner: the window that owns the box; text: line breaks LF CR.
using TErrorBox = std::function<void(TOwnerWindow owner, const std::string& text)>;
