/*
 * Picks a control's peer maker from a list that is filled once, on first use, in the families'
 * order and searched front to back; a control that matches no kind is left without a peer.
 */
#include "ui/win32/PeerKinds.h"

namespace ui {

const TPeerKinds::TCreate* TPeerKinds::Find(const TControl& control) const {
  for (const TKind& kind : FKinds)
    if (kind.Is(control)) return &kind.Create;
  return nullptr;
}

static const TPeerKinds& Kinds() {
  static const TPeerKinds kinds = [] {
    TPeerKinds k;
    AddGraphicPeers(k);
    AddEditPeers(k);
    AddComboBoxPeers(k);
    AddButtonPeers(k);
    AddTabPeers(k);
    AddGridPeers(k);
    AddSpeedBarPeers(k);
    AddContainerPeers(k);
    return k;
  }();
  return kinds;
}

void CreateChild(TControl& control, HWND parent) {
  if (const TPeerKinds::TCreate* create = Kinds().Find(control)) (*create)(control, parent);
}

}  // namespace ui
