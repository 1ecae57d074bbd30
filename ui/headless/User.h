#pragma once
// Scripted user input for the headless back end: each action runs as the user's would, inside
// Application.Guard (an escaping error becomes a message box), then the posted close requests
// are delivered.
#include <string>

#include "ui/Types.h"

namespace ui {

class TControl;
class TWinControl;
class TEdit;
class TMemo;
class TComboBox;
class TCustomDBGrid;
class TCustomTabControl;
class TSpeedItem;
class TMenuItem;
class TForm;
class TFilenameEdit;

namespace user {

void Click(TControl& control);              // button, check box, radio button, speed button
void Click(TSpeedItem& item);               // only when enabled and visible
void Click(TMenuItem& item);                // only when enabled
void Focus(TWinControl& control);
void Type(TEdit& edit, const std::string& keys);   // focuses, then each character as typed
void Paste(TEdit& edit, const std::string& text);  // replaces the text, past the key filter
void Edit(TMemo& memo, const std::string& text);
void Select(TComboBox& combo, int index);
void SelectTab(TCustomTabControl& tabs, int index);
void TitleClick(TCustomDBGrid& grid, int column);
void SelectRow(TCustomDBGrid& grid, int row);
void Browse(TFilenameEdit& edit);           // the browse button
// A key pressed with the focus on `control` (or on the form's active control): the form's keys
// first (F1, Enter, Esc, shortcuts), then the control's OnKeyDown.
void Key(TForm& form, std::uint16_t key, TShiftState shift = {});
void CloseBox(TForm& form);                 // the title-bar close box

}  // namespace user
}  // namespace ui
