/*
 * Carries the settings and the result of the file dialogs, while the application's back end does
 * the showing. Execute hands the whole dialog object over, and the string property methods reach
 * the text fields by name, leaving unknown names to the base class. WithDefaultExt is a separate
 * helper that completes a typed name.
 */
#include "ui/Dialogs.h"

#include "ui/Backend.h"
#include "ui/Forms.h"

namespace ui {

bool TOpenDialog::Execute() { return Application.Backend().ExecuteDialog(*this); }

bool TOpenDialog::GetStringProp(std::string_view name, std::string& value) const {
  if (SameTextAscii(name, "Title")) value = Title;
  else if (SameTextAscii(name, "Filter")) value = Filter;
  else if (SameTextAscii(name, "DefaultExt")) value = DefaultExt;
  else if (SameTextAscii(name, "FileName")) value = FileName;
  else if (SameTextAscii(name, "InitialDir")) value = InitialDir;
  else return TComponent::GetStringProp(name, value);
  return true;
}

bool TOpenDialog::SetStringProp(std::string_view name, const std::string& value) {
  if (SameTextAscii(name, "Title")) Title = value;
  else if (SameTextAscii(name, "Filter")) Filter = value;
  else if (SameTextAscii(name, "DefaultExt")) DefaultExt = value;
  else if (SameTextAscii(name, "FileName")) FileName = value;
  else if (SameTextAscii(name, "InitialDir")) InitialDir = value;
  else return TComponent::SetStringProp(name, value);
  return true;
}

std::string WithDefaultExt(const std::string& fileName, const std::string& defaultExt) {
  if (defaultExt.empty() || fileName.empty()) return fileName;
  // A colon ends the folder part too, so in "C:report" the name starts after it.
  const std::size_t slash = fileName.find_last_of("\\/:");
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  // Searching from base keeps a folder's point from counting: "C:\v1.2\report" with "txt" gives
  // "C:\v1.2\report.txt". A name ending in a point, such as "report.", stays as it is.
  if (fileName.find('.', base) != std::string::npos) return fileName;
  return fileName + "." + defaultExt;
}

}  // namespace ui
