/*
 * Keeps the tree of controls, lays out aligned children and reports changes to the peers. A
 * child's parent pointer and its entry in the parent's list form one link, which SetParent and the
 * destructors keep in step. Changes that affect alignment lead to Realign on the parent, which
 * writes the children's bounds directly and goes down into windowed children whose bounds changed.
 * The parent link carries no ownership; that lies with TComponent.
 */
#include "ui/Control.h"

#include <algorithm>

#include "ui/Backend.h"
#include "ui/Forms.h"

namespace ui {

TControl::~TControl() {
  // The parent's list holds plain pointers, so the entry must go before this object does.
  if (Parent_) {
    auto& kids = Parent_->Children_;
    kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
  }
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == Parent_) return;
  if (Parent_) {
    auto& kids = Parent_->Children_;
    kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
    Parent_->Notify(TChange::Children);
    Parent_->Realign();
  }
  Parent_ = parent;
  if (Parent_) {
    // A new child goes last, so it is placed after earlier siblings of the same alignment.
    Parent_->Children_.push_back(this);
    Parent_->Notify(TChange::Children);
    Parent_->Realign();
  }
}

// Climbs to the topmost control and gives null if that is not a form; a form gives itself.
TForm* TControl::ParentForm() const {
  const TControl* top = this;
  while (top->Parent_) top = top->Parent_;
  return dynamic_cast<TForm*>(const_cast<TControl*>(top));
}

void TControl::SetBounds(int left, int top, int width, int height) {
  TRect r{left, top, width, height};
  if (r == Bounds_) return;
  Bounds_ = r;
  Notify(TChange::Bounds);
  // The control's own aligned children depend on its size, so they are placed first; then an
  // aligned control asks its parent to lay out the siblings again.
  if (auto* self = dynamic_cast<TWinControl*>(this)) self->Realign();
  if (Parent_ && Align_ != TAlign::None) Parent_->Realign();
}

void TControl::SetAlign(TAlign a) {
  if (a == Align_) return;
  Align_ = a;
  // Runs even for a change to None, since the room the control took becomes free.
  if (Parent_) Parent_->Realign();
}

void TControl::SetVisible(bool v) {
  if (v == Visible_) return;
  Visible_ = v;
  Notify(TChange::Visible);
  if (Parent_ && Align_ != TAlign::None) Parent_->Realign();
}

void TControl::SetEnabled(bool e) {
  if (e == Enabled_) return;
  Enabled_ = e;
  Notify(TChange::Enabled);
}

// One hidden ancestor is enough for false. ShownInParent is virtual, so controls on an inactive
// tab sheet do not count as showing either.
bool TControl::Showing() const {
  const TControl* c = this;
  for (; c; c = c->Parent_)
    if (!c->ShownInParent()) return false;
  return true;
}

void TControl::SetHint(const std::string& h) {
  if (h == Hint_) return;
  Hint_ = h;
  Notify(TChange::Hint);
}

void TControl::SetFont(const TFont& f) {
  if (f == Font_) return;
  Font_ = f;
  Notify(TChange::Font);
}

void TControl::SetColor(TColor c) {
  if (c == Color_) return;
  Color_ = c;
  Notify(TChange::Color);
}

void TControl::Click() {
  if (OnClick) OnClick(*this);
}

bool TControl::GetStringProp(std::string_view name, std::string& value) const {
  if (SameTextAscii(name, "Hint")) { value = Hint_; return true; }
  return TComponent::GetStringProp(name, value);
}

bool TControl::SetStringProp(std::string_view name, const std::string& value) {
  if (SameTextAscii(name, "Hint")) { SetHint(value); return true; }
  return TComponent::SetStringProp(name, value);
}

TWinControl::~TWinControl() {
  // Children can outlive their parent; without this their destructors would reach into a destroyed
  // list.
  for (TControl* c : Children_) c->Parent_ = nullptr;
  Children_.clear();
}

TRect TWinControl::ClientRect() const { return AdjustClientRect({0, 0, Width(), Height()}); }

void TWinControl::Realign() {
  TRect r = ClientRect();
  auto place = [](TControl* c, TRect b) {
    // Direct placement: going through SetBounds would ask this parent to realign again.
    if (c->Bounds_ == b) return;
    c->Bounds_ = b;
    c->Notify(TChange::Bounds);
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->Realign();
  };
  // The order of the passes decides who gets the corners: top and bottom take the full width, left
  // and right share the height that remains. In a 200 by 100 area, a top child 20 high, a bottom
  // child 19 high and a left child 50 wide leave the client child 150 by 61 at (50, 20).
  for (TAlign pass : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client}) {
    for (TControl* c : Children_) {
      // Hidden children take up no room.
      if (c->Align_ != pass || !c->Visible_) continue;
      const TRect b = c->Bounds_;
      switch (pass) {
        case TAlign::Top: place(c, {r.Left, r.Top, r.Width, b.Height}); r.Top += b.Height; r.Height -= b.Height; break;
        case TAlign::Bottom: place(c, {r.Left, r.Bottom() - b.Height, r.Width, b.Height}); r.Height -= b.Height; break;
        case TAlign::Left: place(c, {r.Left, r.Top, b.Width, r.Height}); r.Left += b.Width; r.Width -= b.Width; break;
        case TAlign::Right: place(c, {r.Right() - b.Width, r.Top, b.Width, r.Height}); r.Width -= b.Width; break;
        // The rectangle is not reduced here, so several client children lie on top of each other,
        // as the sheets of a page control do.
        default: place(c, r); break;
      }
    }
  }
}

void TWinControl::SetFocus() {
  // Without a form at the top, the call does nothing.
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
