#pragma once
// Forms and the application object.
#include <exception>
#include <functional>
#include <map>
#include <memory>

#include "ui/Control.h"

namespace ui {

class TMainMenu;
class TBackend;
class TButton;

enum class TCloseAction { None, Hide, Free, Minimize };
enum class TFormBorderStyle { Sizeable, Single, Dialog, None };
enum class TPosition { Designed, ScreenCenter };

struct TBorderIcons {
  bool SystemMenu = true, Minimize = true, Maximize = true;
};

class TForm : public TWinControl {
 public:
  TForm();
  ~TForm() override;
  std::string_view ClassName() const override { return "TForm"; }

  const std::string& Caption() const { return Caption_; }
  void SetCaption(const std::string& c);
  // The client area; Left and Top of Bounds() place the window on the screen.
  void SetClientSize(int width, int height);
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  TFormBorderStyle BorderStyle = TFormBorderStyle::Sizeable;
  TBorderIcons BorderIcons;
  TPosition Position = TPosition::Designed;
  int HelpContext = 0;                       // topic of the help file for F1
  std::string IconResource;                  // an ICON resource of the running module
  TMainMenu* Menu() const { return Menu_; }
  void SetMenu(TMainMenu* menu);

  // Modal showing: runs until ModalResult is set and the close checks pass; gives the result.
  TModalResult ShowModal();
  bool Modal() const { return Modal_; }
  TModalResult ModalResult() const { return ModalResult_; }
  void SetModalResult(TModalResult r) { ModalResult_ = r; }
  void Show();                               // modeless
  void Hide();
  bool FormVisible() const { return Shown_; }
  bool ShownInParent() const override { return Shown_; }
  void Close();                              // modal: ModalResult := mrCancel; else OnClose, then hide
  void PostClose();                          // a close request through the message queue
  TWindowHandle Handle();                    // the window under Win32

  // Focus within the form.
  TWinControl* ActiveControl() const;
  void FocusControl(TWinControl* control);   // DoExit of the old one, DoEnter of the new one
  void SelectNext(bool forward);             // Tab order
  // A key pressed in the form: menu shortcuts first, then the focused control's KeyDown, then
  // DialogKey. IsShortCut: a menu item with this shortcut was clicked.
  void HandleKey(std::uint16_t key, TShiftState shift);
  bool IsShortCut(std::uint16_t key, TShiftState shift);
  // F1 (help topic), Enter (default button), Esc (cancel button), Tab; true when used.
  bool DialogKey(std::uint16_t key, TShiftState shift);
  TButton* DefaultButton() const;
  TButton* CancelButton() const;

  TNotifyEvent OnCreate, OnShow, OnDestroy;
  std::function<void(TComponent& sender, TCloseAction& action)> OnClose;

  // Life cycle steps, called by CreateForm, the back ends and the form's deleter.
  void DoCreate();
  void DoShow();
  void DoDestroy();
  bool CloseModalCheck();                    // OnClose at the end of a modal run; false = stays open

  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;

 private:
  std::string Caption_;
  TMainMenu* Menu_ = nullptr;
  TWinControl* Active_ = nullptr;
  TModalResult ModalResult_ = mrNone;
  bool Modal_ = false, Shown_ = false, Destroyed_ = false;
};

// Fires OnDestroy while the whole form still exists, then deletes it.
struct TFormDeleter {
  void operator()(TForm* form) const;
};
template <class T>
using TFormPtr = std::unique_ptr<T, TFormDeleter>;

// Constructs a form, then fires its OnCreate.
template <class T, class... Args>
TFormPtr<T> CreateForm(Args&&... args) {
  TFormPtr<T> form(std::make_unique<T>(std::forward<Args>(args)...).release());
  form->DoCreate();
  return form;
}

class TApplication {
 public:
  TApplication();
  ~TApplication();

  TBackend& Backend();
  void SetBackend(std::unique_ptr<TBackend> backend);   // headless until set

  std::string Title = "Ошибка";               // caption of the default error report
  TWindowHandle OwnerWindow() const { return Owner_; }
  void SetOwnerWindow(TWindowHandle w) { Owner_ = w; }
  TWindowHandle Handle() const { return Owner_; }       // the application window: the owner
  std::string HelpFile;
  std::map<int, std::string> HelpAnchors;     // topic -> anchor in the HTML page beside HelpFile
  void HelpContext(int context);             // shows a topic of HelpFile

  int MessageBox(const std::string& text, const std::string& caption, unsigned flags,
                 TWindowHandle owner = 0);
  // Default error report: a message box with the error's text; the run goes on.
  void HandleException(std::exception_ptr error);
  // Runs an action the user started; an error escaping it goes to HandleException.
  void Guard(const std::function<void()>& action) noexcept;
  void ProcessMessages();
  // Called by the modal loop whenever it finds no message waiting: work that can be done ahead.
  std::function<void()> OnIdle;

  // Modal forms shown now, innermost last.
  const std::vector<TForm*>& ModalForms() const { return Modal_; }
  TForm* ActiveForm() const { return Modal_.empty() ? nullptr : Modal_.back(); }
  void PushModal(TForm& f) { Modal_.push_back(&f); }
  void PopModal() { Modal_.pop_back(); }

 private:
  std::unique_ptr<TBackend> Backend_;
  TWindowHandle Owner_ = 0;
  std::vector<TForm*> Modal_;
};

extern TApplication Application;

}  // namespace ui
