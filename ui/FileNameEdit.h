#pragma once
// Edits with a browse button: a file name (with the file-open dialog) and a folder.
#include "ui/Dialogs.h"
#include "ui/StdCtrls.h"

namespace ui {

// A name holding a blank is shown between double quotes; FileName gives it without them.
class TFilenameEdit : public TEdit {
 public:
  std::string_view ClassName() const override { return "TFilenameEdit"; }
  std::string FileName() const;
  void SetFileName(const std::string& name);
  std::string DialogTitle, Filter, DefaultExt;
  TOpenOptions DialogOptions;
  // The browse button: runs the file-open dialog from the current name; a confirmed choice
  // becomes the text (firing the change notification).
  void ButtonClick();

  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;
};

class TDirectoryEdit : public TEdit {
 public:
  std::string_view ClassName() const override { return "TDirectoryEdit"; }
  std::string DialogText;                   // title of the folder dialog
  std::string ButtonHint;

  bool GetStringProp(std::string_view name, std::string& value) const override;
  bool SetStringProp(std::string_view name, const std::string& value) override;
};

std::string RemoveQuotes(const std::string& text);  // surrounding double quotes, if both present

}  // namespace ui
