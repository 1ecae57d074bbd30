/*
 * Keeps a file name in an edit's text, quoted when it holds a blank, and gives it back bare.
 * ButtonClick splits the current name into folder and file for the dialog, and a confirmed choice
 * returns through SetFileName, so the same quoting applies. The string properties expose these
 * settings by name and leave other names to TEdit.
 */
#include "ui/FileNameEdit.h"

#include "i18n/text/PathText.h"

namespace ui {

std::string RemoveQuotes(const std::string& text) {
  // The length test keeps a lone quote from counting as both ends. Only one pair is removed, and a
  // bare pair gives an empty name.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

std::string TFilenameEdit::FileName() const { return RemoveQuotes(Text()); }

void TFilenameEdit::SetFileName(const std::string& name) {
  // Stripping first keeps a name that arrives quoted from being quoted twice.
  const std::string bare = RemoveQuotes(name);
  SetText(bare.find(' ') != std::string::npos ? "\"" + bare + "\"" : bare);
}

void TFilenameEdit::ButtonClick() {
  TOpenDialog dialog;
  dialog.Title = DialogTitle;
  dialog.Filter = Filter;
  dialog.DefaultExt = DefaultExt;
  dialog.Options = DialogOptions;
  const std::string current = FileName();
  if (const std::string folder = FolderOfPath(current); !folder.empty()) {
    // The folder includes its closing separator, which is dropped here but still counted when
    // cutting off the file name: a folder of 6 characters gives a directory of 5, and the name
    // starts at index 6.
    dialog.InitialDir = folder.substr(0, folder.size() - 1);
    dialog.FileName = current.substr(folder.size());
  } else {
    dialog.FileName = current;
  }
  if (dialog.Execute()) SetFileName(dialog.FileName);
}

bool TFilenameEdit::GetStringProp(std::string_view name, std::string& value) const {
  if (SameTextAscii(name, "FileName")) value = FileName();
  else if (SameTextAscii(name, "DialogTitle")) value = DialogTitle;
  else if (SameTextAscii(name, "Filter")) value = Filter;
  else if (SameTextAscii(name, "DefaultExt")) value = DefaultExt;
  else return TEdit::GetStringProp(name, value);
  return true;
}

bool TFilenameEdit::SetStringProp(std::string_view name, const std::string& value) {
  if (SameTextAscii(name, "FileName")) SetFileName(value);
  else if (SameTextAscii(name, "DialogTitle")) DialogTitle = value;
  else if (SameTextAscii(name, "Filter")) Filter = value;
  else if (SameTextAscii(name, "DefaultExt")) DefaultExt = value;
  else return TEdit::SetStringProp(name, value);
  return true;
}

bool TDirectoryEdit::GetStringProp(std::string_view name, std::string& value) const {
  if (SameTextAscii(name, "DialogText")) { value = DialogText; return true; }
  return TEdit::GetStringProp(name, value);
}

bool TDirectoryEdit::SetStringProp(std::string_view name, const std::string& value) {
  if (SameTextAscii(name, "DialogText")) { DialogText = value; return true; }
  return TEdit::SetStringProp(name, value);
}

}  // namespace ui
