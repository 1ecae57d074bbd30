/*
 * Hands both calls to the component's own lookup by name; callers cannot tell a missing property
 * from an empty one.
 */
#include "i18n/translator/PropertyUtils.h"

#include "ui/Component.h"

std::string GetStringProperty(const ui::TComponent& object, std::string_view propName) {
  std::string value;
  if (!object.GetStringProp(propName, value)) return {};
  return value;
}

void SetStringProperty(ui::TComponent& object, std::string_view propName, const std::string& value) {
  object.SetStringProp(propName, value);
}
