// Forms under the headless back end: modal runs driven by a script, posted closes across
// nested modal forms, the default error report, focus and keys.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/MessageBox.h"
#include "ui/StdCtrls.h"
#include "ui/headless/Headless.h"
#include "ui/headless/User.h"

using namespace ui;

namespace {

// The log belongs to the caller and must outlive the form, because OnDestroy still writes to it.
// That last entry carries edtA's text, so it also shows that the edit is alive and keeps what was
// typed when OnDestroy runs.
struct TDialog : TForm {
  TButton& btnOk = Add<TButton>("btnOk");
  TButton& btnCancel = Add<TButton>("btnCancel");
  TEdit& edtA = Add<TEdit>("edtA");
  TEdit& edtB = Add<TEdit>("edtB");
  std::vector<std::string>& log;
  explicit TDialog(std::vector<std::string>& sink) : log(sink) {
    SetName("Dialog");
    for (TWinControl* c : std::initializer_list<TWinControl*>{&btnOk, &btnCancel, &edtA, &edtB}) c->SetParent(this);
    btnOk.Default = true;
    btnOk.ModalResult = mrOk;
    btnCancel.Cancel = true;
    btnCancel.ModalResult = mrCancel;
    // The edits go ahead of the buttons, which were parented first, and in the reverse of their
    // own creation order. Focus landing on edtB can then only come from TabOrder.
    edtB.TabOrder = 0;
    edtA.TabOrder = 1;
    // The handler is set inside the constructor, so "create" reaches the log only if the event
    // fires after the constructor's body. The test therefore makes the dialog through CreateForm.
    OnCreate = [this](TComponent&) { log.push_back("create"); };
    OnShow = [this](TComponent&) { log.push_back("show"); };
    OnClose = [this](TComponent&, TCloseAction&) { log.push_back("close"); };
    OnDestroy = [this](TComponent&) { log.push_back("destroy " + edtA.Text()); };
    edtA.OnEnter = edtB.OnEnter = [this](TComponent& s) { log.push_back("enter " + s.Name()); };
    edtA.OnExit = edtB.OnExit = [this](TComponent& s) { log.push_back("exit " + s.Name()); };
  }
};

}  // namespace

TEST(Forms, ModalRunFollowsTheScriptAndGivesTheButtonsResult) {
  THeadless& h = UseHeadless();
  std::vector<std::string> log;
  auto dlg = CreateForm<TDialog>(log);
  // Steps are queued here and run later, inside ShowModal, in the order they were added. This one
  // leaves the form open, so the same modal run goes on to the next step.
  h.Then([&](TForm& active) {
    EXPECT_EQ(&active, dlg.get());
    EXPECT_EQ(dlg->ActiveControl(), &dlg->edtB);          // first in tab order
    user::Key(active, vkTab);
    user::Type(dlg->edtA, "12");
  });
  // Focus is in edtA, not on a button: Return has to find the Default button, whose ModalResult
  // ends the run.
  h.Then([&](TForm& active) { user::Key(active, vkReturn); });
  EXPECT_EQ(dlg->ShowModal(), mrOk);
  EXPECT_FALSE(dlg->FormVisible());
  // The same form object is shown again. It logs "show" but no second "create", and focus starts
  // at edtB again although the first run ended in edtA.
  h.Then([&](TForm& active) { user::Key(active, vkEscape); });
  EXPECT_EQ(dlg->ShowModal(), mrCancel);
  dlg.reset();
  // Closing logs no "exit" for the edit that has the focus. The "12" typed in the first run is
  // still there at destruction, after a second run that typed nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"create", "show", "enter edtB", "exit edtB", "enter edtA", "close",
                                           "show", "enter edtB", "close", "destroy 12"}));
  EXPECT_EQ(h.UnscriptedModals, 0);
}

// Three modal runs are stacked, main over proj over table, and each ShowModal returns only when
// its own form closes. One click in the innermost form has to unwind them all.
TEST(Forms, PostedClosesEndNestedModalRunsInTurn) {
  THeadless& h = UseHeadless();
  TForm main, proj, table;
  main.SetName("MainForm"); proj.SetName("FormProj"); table.SetName("Table");
  std::vector<std::string> order;
  bool finished = false;
  for (TForm* f : {&main, &proj, &table})
    f->OnClose = [&, f](TComponent&, TCloseAction&) { order.push_back(f->Name()); };
  // Replaces the handler the loop gave proj. Closing proj passes the close on to main only after
  // siCalcOk has set finished.
  proj.OnClose = [&](TComponent&, TCloseAction&) {
    order.push_back("FormProj");
    if (finished) main.PostClose();
  };
  auto& btnCalc = proj.Add<TButton>("siCalc");
  btnCalc.SetParent(&proj);
  // ShowModal runs inside the click handler, so the step that clicks btnCalc is still on the stack
  // while the next step works on table.
  btnCalc.OnClick = [&](TComponent&) { table.ShowModal(); };
  auto& btnOk = table.Add<TButton>("siCalcOk");
  btnOk.SetParent(&table);
  // Both closes are posted while table and proj are still in their modal runs. "posted" comes
  // first in the order, so PostClose only queues: a direct close would have logged "Table" before
  // it.
  btnOk.OnClick = [&](TComponent&) {
    finished = true;
    table.PostClose();
    proj.PostClose();
    order.push_back("posted");                               // the closes come after the handler
  };
  h.Then([&](TForm&) { proj.ShowModal(); });
  h.Then([&](TForm& active) { EXPECT_EQ(&active, &proj); user::Click(btnCalc); });
  h.Then([&](TForm& active) { EXPECT_EQ(&active, &table); user::Click(btnOk); });
  // No button here has a ModalResult, so a form ended by a posted close gives mrCancel.
  EXPECT_EQ(main.ShowModal(), mrCancel);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "Table", "FormProj", "MainForm"}));
  // With no step left over and no unscripted modal, it was the posted closes that ended the three
  // runs, not the script running out.
  EXPECT_EQ(h.PendingSteps(), 0u);
  EXPECT_EQ(h.UnscriptedModals, 0);
}

// Setting the action to None in OnClose vetoes the close. The first step is refused and the run
// goes on, so a second step is needed to end it: two asks in all.
TEST(Forms, CloseRefusedKeepsTheFormOpen) {
  THeadless& h = UseHeadless();
  TForm f;
  int asks = 0;
  f.OnClose = [&](TComponent&, TCloseAction& a) { if (++asks == 1) a = TCloseAction::None; };
  h.Then([&](TForm& active) { user::CloseBox(active); });
  h.Then([&](TForm& active) { user::CloseBox(active); });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(asks, 2);
}

// The exception must not leave ShowModal. It becomes one message box with the exception's text,
// captioned with the application's title, and the next step still finds the form running; mrOk can
// only come from that second click.
TEST(Forms, ErrorInAHandlerIsReportedAndTheRunGoesOn) {
  THeadless& h = UseHeadless();
  Application.Title = "Расчет";
  TForm f;
  auto& btn = f.Add<TButton>("btnWrite");
  btn.SetParent(&f);
  btn.OnClick = [](TComponent&) { throw std::runtime_error("Unable to write to C:\\x.dat"); };
  auto& after = f.Add<TButton>("btnOk");
  after.SetParent(&f);
  after.ModalResult = mrOk;
  h.Then([&](TForm&) { user::Click(btn); });
  h.Then([&](TForm&) { user::Click(after); });
  EXPECT_EQ(f.ShowModal(), mrOk);
  ASSERT_EQ(h.Messages.size(), 1u);
  EXPECT_EQ(h.Messages[0].Text, "Unable to write to C:\\x.dat");
  EXPECT_EQ(h.Messages[0].Caption, "Расчет");
  EXPECT_EQ(h.Messages[0].Flags, mbOk | mbIconError);
}

// No step is queued, so nobody would ever close the form. The headless back end ends the run with
// mrCancel and counts it, which is why other tests expect UnscriptedModals to be 0.
TEST(Forms, ScriptRunningOutClosesTheModalFormAndCountsIt) {
  THeadless& h = UseHeadless();
  TForm f;
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(h.UnscriptedModals, 1);
}

// F3 is pressed twice: with the item enabled the menu takes it and the edit sees nothing, with the
// item disabled it falls through to the edit as key 114.
TEST(Forms, KeysGoToShortcutsThenTheControlThenHelp) {
  THeadless& h = UseHeadless();
  Application.HelpFile = "C:\\Torvs.Hlp";
  TForm f;
  // The edit is given no context of its own, so the 701 in the help request comes from the form
  // around it.
  f.HelpContext = 701;
  auto& menu = f.Add<TMainMenu>("MainMenu1");
  auto& item = f.Add<TMenuItem>("miRead");
  menu.Items().Add(item);
  item.SetShortCut(ShortCut(vkF3));
  f.SetMenu(&menu);
  auto& edit = f.Add<TEdit>("edt");
  edit.SetParent(&f);
  std::vector<std::string> got;
  item.OnClick = [&](TComponent&) { got.push_back("menu"); };
  // Leaves key unchanged, so F1 is seen by the edit as 112 and still goes on to ask for help.
  edit.OnKeyDown = [&](TComponent&, std::uint16_t& key, TShiftState) { got.push_back("key " + std::to_string(key)); };
  h.Then([&](TForm& active) {
    user::Key(active, vkF3);
    user::Key(active, vkF5);
    user::Key(active, vkF1);
    item.SetEnabled(false);
    user::Key(active, vkF3);
    // None of the keys above closes the form, so the step ends the run itself.
    active.Close();
  });
  f.ShowModal();
  EXPECT_EQ(got, (std::vector<std::string>{"menu", "key 116", "key 112", "key 114"}));
  ASSERT_EQ(h.HelpRequests.size(), 1u);
  EXPECT_EQ(h.HelpRequests[0], (std::pair<std::string, int>{"C:\\Torvs.Hlp", 701}));
}

// No modal run is needed: the user's actions are applied straight to the controls, and a disabled
// one must drop them before its event or its text is touched.
TEST(Forms, DisabledControlsIgnoreTheUser) {
  UseHeadless();
  TForm f;
  auto& btn = f.Add<TButton>("b");
  btn.SetParent(&f);
  auto& edit = f.Add<TEdit>("e");
  edit.SetParent(&f);
  int clicks = 0;
  btn.OnClick = [&](TComponent&) { ++clicks; };
  btn.SetEnabled(false);
  edit.SetEnabled(false);
  user::Click(btn);
  user::Type(edit, "5");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(edit.Text(), "");
}
