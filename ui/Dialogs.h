#pragma once
// The system's file-open and file-save dialogs.
#include <string>

#include "ui/Component.h"

namespace ui {

struct TOpenOptions {
  bool OverwritePrompt = false;             // ask before replacing an existing file
  bool HideReadOnly = false;                // no read-only check box
  bool EnableSizing = true;
  bool FileMustExist = false;
  bool PathMustExist = false;
};

class TOpenDialog : public TComponent {
 public:
  std::string_view ClassName() const override { return "TOpenDialog"; }
  std::string Title;
  std::string Filter;                       // "Display text|pattern|Display text|pattern"
  int FilterIndex = 1;
  std::string DefaultExt;                   // without the point; appended to a name typed without one
  std::string FileName;                     // initial name in, chosen name out
  std::string InitialDir;
  TOpenOptions Options;
  virtual bool IsSave() const { return false; }
  bool Execute();                           // true when the user confirmed; FileName then holds the choice

  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;
};

class TSaveDialog : public TOpenDialog {
 public:
  std::string_view ClassName() const override { return "TSaveDialog"; }
  bool IsSave() const override { return true; }
};

// The name a dialog hands back: DefaultExt appended when the typed name has no extension.
std::string WithDefaultExt(const std::string& fileName, const std::string& defaultExt);

}  // namespace ui
