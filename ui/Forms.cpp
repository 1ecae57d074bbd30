/*
 * Runs forms and the application object that stands between them and the installed back end. A
 * form shows itself modally or not, then routes each key to the menu, the active control and
 * finally the dialog keys, stopping at the first that handles it. FActive, FShown and FModalResult
 * carry the state between these steps, and focus is looked up in the control tree each time. A
 * back end must be installed before a form is shown or a message box opened. Guard is the barrier
 * that turns an escaping exception into a message.
 */
#include "ui/Forms.h"

#include <algorithm>
#include <stdexcept>

#include "i18n/text/Dictionary.h"
#include "ui/Backend.h"
#include "ui/Menus.h"
#include "ui/MessageBox.h"
#include "ui/StdCtrls.h"

namespace ui {

TApplication Application;

TForm::TForm() { FColor = clBtnFace; }

TForm::~TForm() { Application.Forget(*this); }

void TForm::SetCaption(const std::string& c) {
  if (c == FCaption) return;
  FCaption = c;
  Notify(TChange::Text);
}

void TForm::SetClientSize(int width, int height) { SetBounds(Left(), Top(), width, height); }

void TForm::SetMenu(TMainMenu* menu) {
  FMenu = menu;
  Notify(TChange::Menu);
}

TModalResult TForm::ShowModal() {
  if (FModal || FShown) throw std::logic_error("Cannot make a visible window modal");
  // The destructor undoes the modal state on every way out, including an exception from OnShow or
  // the modal loop. It leaves FModalResult alone, so the result stays readable afterwards.
  struct TModalScope {
    TForm& F;
    explicit TModalScope(TForm& f) : F(f) { F.FModal = true; Application.PushModal(F); }
    ~TModalScope() {
      F.FModal = false;
      F.FShown = false;
      F.FActive = nullptr;
      Application.PopModal();
    }
  } scope(*this);
  // Cleared before OnShow, so that a result set by that handler is kept.
  FModalResult = mrNone;
  FShown = true;
  DoShow();
  if (!ActiveControl()) SelectNext(true);
  Application.Backend().RunModal(*this);
  return FModalResult;
}

void TForm::Show() {
  if (FShown) return;
  // Set before OnShow runs, so a Show call from inside the handler returns at once.
  FShown = true;
  DoShow();
  Application.Backend().ShowForm(*this);
  if (!ActiveControl()) SelectNext(true);
}

void TForm::Hide() {
  if (!FShown) return;
  FShown = false;
  // Drops the focus without OnExit; the next Show starts again at the first control unless OnShow
  // picks one.
  FActive = nullptr;
  Application.Backend().HideForm(*this);
}

void TForm::Close() {
  if (FModal) {
    // A modal form is not hidden here and OnClose is not asked: that is left to CloseModalCheck,
    // which can take the result back.
    FModalResult = mrCancel;
    return;
  }
  TCloseAction action = TCloseAction::Hide;
  if (OnClose) OnClose(*this, action);
  if (action != TCloseAction::None) Hide();
}

void TForm::PostClose() { Application.Backend().PostClose(*this); }

TWindowHandle TForm::Handle() { return Application.Backend().Handle(*this); }

static void CollectFocusable(const TWinControl& parent, std::vector<TWinControl*>& out) {
  std::vector<TWinControl*> kids;
  for (TControl* c : parent.Controls())
    if (auto* w = dynamic_cast<TWinControl*>(c)) kids.push_back(w);
  // Explicit tab orders first, by number; the others after them in insertion order.
  std::stable_sort(kids.begin(), kids.end(), [](TWinControl* a, TWinControl* b) {
    const unsigned ka = unsigned(a->TabOrder), kb = unsigned(b->TabOrder);   // -1 sorts last
    return ka < kb;
  });
  for (TWinControl* w : kids) {
    if (w->CanFocus()) out.push_back(w);
    // Goes down even when w itself cannot take focus, since a plain panel may hold edits. A
    // control comes before its own children, and tab orders compare only among siblings.
    CollectFocusable(*w, out);
  }
}

static bool IsDescendant(const TWinControl& root, const TControl* c) {
  for (TControl* k : root.Controls()) {
    // Only addresses are compared; c is never dereferenced, because ActiveControl may pass a
    // pointer to a control that is gone.
    if (k == c) return true;
    if (auto* w = dynamic_cast<TWinControl*>(k); w && IsDescendant(*w, c)) return true;
  }
  return false;
}

TWinControl* TForm::ActiveControl() const {
  // A control destroyed meanwhile is no descendant any more.
  return FActive && IsDescendant(*this, FActive) ? FActive : nullptr;
}

void TForm::FocusControl(TWinControl* control) {
  TWinControl* old = ActiveControl();
  if (control == old) return;
  FActive = control;
  if (old) old->DoExit();
  // An OnExit handler may have moved the focus elsewhere. FActive then differs, and entering this
  // control would report a focus it no longer has.
  if (control && FActive == control) {
    control->DoEnter();
    if (FShown) Application.Backend().FocusChanged(*control);
  }
}

void TForm::SelectNext(bool forward) {
  std::vector<TWinControl*> order;
  CollectFocusable(*this, order);
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), ActiveControl());
  // With nothing active, forward starts at -1 and reaches the first control, while backward starts
  // at 0 and wraps to the last.
  int i = it == order.end() ? (forward ? -1 : 0) : int(it - order.begin());
  const int n = int(order.size());
  // Adding n before the second remainder is needed because -1 % 3 is -1 in C++: with three
  // controls, back from 0 gives (-1 + 3) % 3 = 2, and forward from 2 gives 0.
  i = ((forward ? i + 1 : i - 1) % n + n) % n;
  FocusControl(order[std::size_t(i)]);
}

static TShortCut ToShortCut(std::uint16_t key, TShiftState s) {
  return TShortCut(key | (s.Shift ? scShift : 0) | (s.Ctrl ? scCtrl : 0) | (s.Alt ? scAlt : 0));
}

bool TForm::IsShortCut(std::uint16_t key, TShiftState shift) {
  return FMenu && FMenu->IsShortCut(ToShortCut(key, shift));
}

void TForm::HandleKey(std::uint16_t key, TShiftState shift) {
  if (IsShortCut(key, shift)) return;
  if (TWinControl* c = ActiveControl()) {
    // The key goes by reference: a handler that sets it to 0 also keeps Tab, Return and Escape
    // from acting on the dialog.
    c->KeyDown(key, shift);
    if (key == 0) return;
  }
  DialogKey(key, shift);
}

template <class Pred>
static TButton* FindButton(const TWinControl& parent, Pred pred) {
  for (TControl* c : parent.Controls()) {
    if (auto* b = dynamic_cast<TButton*>(c); b && pred(*b)) return b;
    if (auto* w = dynamic_cast<TWinControl*>(c))
      if (TButton* b = FindButton(*w, pred)) return b;
  }
  return nullptr;
}

TButton* TForm::DefaultButton() const { return FindButton(*this, [](TButton& b) { return b.Default; }); }
TButton* TForm::CancelButton() const { return FindButton(*this, [](TButton& b) { return b.Cancel; }); }

bool TForm::DialogKey(std::uint16_t key, TShiftState shift) {
  if (shift.Alt || shift.Ctrl) return false;
  switch (key) {
    case vkF1:
      if (HelpContext == 0) return false;
      Application.HelpContext(HelpContext);
      return true;
    case vkTab:
      SelectNext(!shift.Shift);
      return true;
    case vkReturn:
    case vkEscape: {
      // A memo needs Return for its own line breaks, so the default button must not take it.
      if (key == vkReturn && dynamic_cast<TMemo*>(ActiveControl())) return false;
      TButton* b = key == vkReturn ? DefaultButton() : CancelButton();
      // Only the first match in the tree is considered; if it is disabled or hidden, no other
      // button steps in.
      if (!b || !b->Enabled() || !b->Showing()) return false;
      b->Click();
      return true;
    }
    default:
      return false;
  }
}

void TForm::DoCreate() { if (OnCreate) OnCreate(*this); }
void TForm::DoShow() { if (OnShow) OnShow(*this); }

void TForm::DoDestroy() {
  if (FDestroyed) return;
  FDestroyed = true;
  if (OnDestroy) OnDestroy(*this);
}

bool TForm::CloseModalCheck() {
  TCloseAction action = TCloseAction::Hide;
  if (OnClose) OnClose(*this, action);
  if (action != TCloseAction::None) return true;
  // OnClose refused, so the result is withdrawn and the form can stay open.
  FModalResult = mrNone;
  return false;
}

bool TForm::GetStringProp(std::string_view name, std::string& value) const {
  if (SameTextAscii(name, "Caption")) { value = FCaption; return true; }
  return TWinControl::GetStringProp(name, value);
}
bool TForm::SetStringProp(std::string_view name, const std::string& value) {
  if (SameTextAscii(name, "Caption")) { SetCaption(value); return true; }
  return TWinControl::SetStringProp(name, value);
}

void TFormDeleter::operator()(TForm* form) const {
  // Deletes the form when this function ends, even if OnDestroy threw. The handler runs first,
  // while the form and its controls are still whole, and Guard reports its exceptions.
  std::unique_ptr<TForm> owned(form);
  Application.Guard([&] { form->DoDestroy(); });
}

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

TBackend& TApplication::Backend() {
  if (!FBackend) throw std::logic_error("No user-interface back end: the program installs one when it starts");
  return *FBackend;
}

void TApplication::Forget(TForm& form) {
  // Called from the form's destructor, so a missing back end is passed over here; Backend() would
  // throw.
  if (FBackend) FBackend->Forget(form);
}

void TApplication::SetBackend(std::unique_ptr<TBackend> backend) { FBackend = std::move(backend); }

void TApplication::HelpContext(int context) { Backend().ShowHelp(HelpFile, context); }

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags,
                             TWindowHandle owner) {
  // Only the caption is translated; the text must arrive ready to show.
  return Backend().MessageBox(text, Translate(caption), flags, owner);
}

void TApplication::HandleException(std::exception_ptr error) {
  std::string text;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "Unknown error";
  }
  // Showing the message can itself throw, for instance with no back end installed. Guard is
  // noexcept, so an exception leaving here would end the program.
  try {
    MessageBox(text, Title, mbOk | mbIconError);
  } catch (...) {
    // Nothing is left to report to: the run goes on.
  }
}

void TApplication::Guard(const std::function<void()>& action) noexcept {
  try {
    action();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void TApplication::ProcessMessages() { Backend().ProcessMessages(); }

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags, TWindowHandle owner) {
  return Application.MessageBox(text, caption, flags, owner);
}

}  // namespace ui
