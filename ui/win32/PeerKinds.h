#pragma once
// Which peer a control gets. Each family of controls adds its kinds (one file each); a control
// gets the first kind it is, so a family adds a derived kind before its base.
#include <windows.h>

#include <functional>
#include <vector>

#include "ui/Control.h"

namespace ui {

class TPeerKinds {
 public:
  // Makes the control's peer, and its window when it has one, under the parent's window.
  using TCreate = std::function<void(TControl& control, HWND parent)>;

  template <class TKind, class TCreateKind>
  void Add(TCreateKind create) {
    FKinds.push_back({[](const TControl& c) { return dynamic_cast<const TKind*>(&c) != nullptr; },
                      [create](TControl& c, HWND parent) { create(static_cast<TKind&>(c), parent); }});
  }
  const TCreate* Find(const TControl& control) const;

 private:
  struct TKind {
    bool (*Is)(const TControl&);
    TCreate Create;
  };
  std::vector<TKind> FKinds;
};

// The families, in the order they are asked.
void AddGraphicPeers(TPeerKinds& kinds);     // labels, pictures, bevels, paint boxes: no window
void AddEditPeers(TPeerKinds& kinds);        // edits, file-name edits, memos
void AddComboBoxPeers(TPeerKinds& kinds);
void AddButtonPeers(TPeerKinds& kinds);      // buttons, check boxes, radio buttons, speed buttons
void AddTabPeers(TPeerKinds& kinds);         // tab controls and page controls
void AddGridPeers(TPeerKinds& kinds);        // data grids
void AddSpeedBarPeers(TPeerKinds& kinds);
void AddContainerPeers(TPeerKinds& kinds);   // panels, tab sheets, status bars; last: any other control

// Creates the peer (and window) of a control of a parent that has its window.
void CreateChild(TControl& control, HWND parent);

}  // namespace ui
