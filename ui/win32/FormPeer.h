#pragma once
// The window of a form: its frame, menu bar with accelerators, the tooltip of its controls, closing
// and moving to a screen of another dpi.
#include <vector>

#include "ui/win32/ContainerPeer.h"

namespace ui {

class TForm;
class TMenuItem;

// Menu bar items get the command ids from here on, in the order they are built.
constexpr WORD MenuCommandBase = 100;

class TFormPeer : public TContainerPeer {
 public:
  TFormPeer(TForm& form, TChildWindow window);
  ~TFormPeer() override;
  void Sync(TChange what) override;
  std::optional<LRESULT> Message(UINT msg, WPARAM wp, LPARAM lp) override;
  void FocusTaken() override {}           // the form moves the focus itself
  HACCEL Accel() const { return FAccel; }  // the menu shortcuts
  void Build();                           // the windows of the controls, then their hints
  void AddTooltips();                     // (re)builds the hints of the form's controls

 private:
  void BuildMenu();
  void PlaceForm();
  TForm& FForm;
  HMENU FMenu = nullptr;
  HACCEL FAccel = nullptr;
  HWND FTooltip = nullptr;
  bool FBuilding = false;                 // the windows are being made: hints come last
  std::vector<TMenuItem*> FMenuItems;     // command id = MenuCommandBase + index
};

// Creates the windows of a form and its controls when they do not exist yet.
HWND EnsureWindow(TForm& form);
TFormPeer* FormPeerOf(const TForm& form);
void AddTooltips(TForm& form);            // of the form's peer, when it has one
// One hint of a form's tooltip, shown over `tool`.
void AddTool(HWND tooltip, HWND form, HWND tool, const std::string& hint);

}  // namespace ui
