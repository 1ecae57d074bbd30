/*
 * Keeps the tree of controls and its layout. Setters return early on an unchanged value, so
 * notifications and layout work follow only from a real change. Changes to parent, bounds,
 * alignment or visibility can lead to Realign, which shares out a parent's client area among its
 * aligned children and goes down into those whose bounds changed. FParent and the parent's
 * FChildren are two sides of one link and must change together. Focus and modal results climb the
 * FParent chain to the form, which holds that state.
 */
#include "ui/Control.h"

#include <algorithm>

#include "ui/Backend.h"
#include "ui/Forms.h"

namespace ui {

TControl::~TControl() {
  // The parent lists raw pointers, so a dying control must take itself out. If the parent died
  // first, its destructor has already set FParent to null.
  if (FParent) {
    auto& kids = FParent->FChildren;
    kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
  }
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  if (FParent) {
    auto& kids = FParent->FChildren;
    kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
    FParent->Notify(TChange::Children);
    FParent->Realign();
  }
  FParent = parent;
  if (FParent) {
    FParent->FChildren.push_back(this);
    FParent->Notify(TChange::Children);
    FParent->Realign();
  }
}

TForm* TControl::ParentForm() const {
  // Climbs to the root and tests that: a form yields itself, and a tree whose root is no form
  // yields null.
  const TControl* top = this;
  while (top->FParent) top = top->FParent;
  return dynamic_cast<TForm*>(const_cast<TControl*>(top));
}

void TControl::SetBounds(int left, int top, int width, int height) {
  TRect r{left, top, width, height};
  if (r == FBounds) return;
  FBounds = r;
  Notify(TChange::Bounds);
  if (auto* self = dynamic_cast<TWinControl*>(this)) self->Realign();
  // The parent has the last word on an aligned control: a visible Top control set to (5, 5, 50,
  // 30), first in a client area 200 wide that starts at (0, 0), ends at (0, 0, 200, 30).
  if (FParent && FAlign != TAlign::None) FParent->Realign();
}

void TControl::SetAlign(TAlign a) {
  if (a == FAlign) return;
  FAlign = a;
  if (FParent) FParent->Realign();
}

void TControl::SetVisible(bool v) {
  if (v == FVisible) return;
  FVisible = v;
  Notify(TChange::Visible);
  if (FParent && FAlign != TAlign::None) FParent->Realign();
}

void TControl::SetEnabled(bool e) {
  if (e == FEnabled) return;
  FEnabled = e;
  Notify(TChange::Enabled);
}

bool TControl::Showing() const {
  const TControl* c = this;
  for (; c; c = c->FParent)
    if (!c->ShownInParent()) return false;
  return true;
}

void TControl::SetHint(const std::string& h) {
  if (h == FHint) return;
  FHint = h;
  Notify(TChange::Hint);
}

void TControl::SetFont(const TFont& f) {
  if (f == FFont) return;
  FFont = f;
  Notify(TChange::Font);
}

void TControl::SetColor(TColor c) {
  if (c == FColor) return;
  FColor = c;
  Notify(TChange::Color);
}

void TControl::Click() {
  if (OnClick) OnClick(*this);
}

bool TControl::GetStringProp(std::string_view name, std::string& value) const {
  if (SameTextAscii(name, "Hint")) { value = FHint; return true; }
  return TComponent::GetStringProp(name, value);
}

bool TControl::SetStringProp(std::string_view name, const std::string& value) {
  if (SameTextAscii(name, "Hint")) { SetHint(value); return true; }
  return TComponent::SetStringProp(name, value);
}

TWinControl::~TWinControl() {
  // Children are not owned. They live on without a parent, and the cleared link keeps their
  // destructors away from this list.
  for (TControl* c : FChildren) c->FParent = nullptr;
  FChildren.clear();
}

TRect TWinControl::ClientRect() const { return AdjustClientRect({0, 0, Width(), Height()}); }

void TWinControl::Realign() {
  TRect r = ClientRect();
  auto place = [](TControl* c, TRect b) {
    // Direct placement: going through SetBounds would ask this parent to realign again.
    if (c->FBounds == b) return;
    c->FBounds = b;
    c->Notify(TChange::Bounds);
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->Realign();
  };
  // The rectangle r is the space still free, and the pass order decides who cuts from it first. In
  // 200 x 100, a Top control 20 high and a Left one 50 wide leave (50, 20, 150, 80) for Client.
  // Within a pass insertion order counts; several Client controls all get the same rectangle.
  for (TAlign pass : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client}) {
    for (TControl* c : FChildren) {
      if (c->FAlign != pass || !c->FVisible) continue;
      const TRect b = c->FBounds;
      switch (pass) {
        case TAlign::Top: place(c, {r.Left, r.Top, r.Width, b.Height}); r.Top += b.Height; r.Height -= b.Height; break;
        case TAlign::Bottom: place(c, {r.Left, r.Bottom() - b.Height, r.Width, b.Height}); r.Height -= b.Height; break;
        case TAlign::Left: place(c, {r.Left, r.Top, b.Width, r.Height}); r.Left += b.Width; r.Width -= b.Width; break;
        case TAlign::Right: place(c, {r.Right() - b.Width, r.Top, b.Width, r.Height}); r.Width -= b.Width; break;
        default: place(c, r); break;
      }
    }
  }
}

void TControl::SetParentModalResult(TModalResult result) const {
  if (TForm* f = ParentForm()) f->SetModalResult(result);
}

void TWinControl::SetFocus() {
  if (TForm* f = ParentForm()) f->FocusControl(this);
}

bool TWinControl::Focused() const {
  TForm* f = ParentForm();
  return f && f->ActiveControl() == this;
}

void TWinControl::DoEnter() { if (OnEnter) OnEnter(*this); }
void TWinControl::DoExit() { if (OnExit) OnExit(*this); }
void TWinControl::KeyPress(char& key) { if (OnKeyPress) OnKeyPress(*this, key); }
void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) { if (OnKeyDown) OnKeyDown(*this, key, shift); }

}  // namespace ui
