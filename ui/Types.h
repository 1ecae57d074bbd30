#pragma once
// Small value types shared by the whole component model. Sizes and places are pixels.
#include <cstdint>
#include <functional>

namespace ui {

class TComponent;

using TWindowHandle = std::uintptr_t;   // HWND under Win32, a made-up id headless; 0 = none

struct TRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool operator==(const TRect&) const = default;
};

enum class TAlign { None, Top, Bottom, Left, Right, Client };
enum class TAlignment { LeftJustify, RightJustify, Center };

// Modal results (the values of the Windows dialog ids).
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7;

// Virtual-key codes the forms and tests use (the Windows values).
constexpr std::uint16_t vkBack = 8, vkTab = 9, vkReturn = 13, vkEscape = 27, vkPrior = 33, vkNext = 34,
                        vkEnd = 35, vkHome = 36, vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40,
                        vkF1 = 112, vkF3 = 114, vkF5 = 116;

struct TShiftState {
  bool Shift = false, Ctrl = false, Alt = false;
  bool operator==(const TShiftState&) const = default;
};

// Menu shortcut: virtual key plus modifier bits.
using TShortCut = std::uint16_t;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
constexpr TShortCut ShortCut(std::uint16_t vk, TShortCut modifiers = 0) { return TShortCut(vk | modifiers); }

// Event handlers get the sender: a handler shared by several controls tells them apart by Name().
using TNotifyEvent = std::function<void(TComponent& sender)>;
using TKeyPressEvent = std::function<void(TComponent& sender, char& key)>;          // key 0 = refused
using TKeyEvent = std::function<void(TComponent& sender, std::uint16_t& key, TShiftState shift)>;  // key 0 = handled

}  // namespace ui
