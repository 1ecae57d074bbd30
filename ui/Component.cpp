/*
 * Destroys owned components in reverse order and finds components and string properties by name.
 */
#include "ui/Component.h"

namespace ui {

TComponent::~TComponent() {
  // Last created goes first: children usually come after their parents.
  while (!Owned_.empty()) Owned_.pop_back();
}

// Looks at directly owned components, not at what those own in turn; among equal names the first
// created wins.
TComponent* TComponent::FindComponent(std::string_view name) const {
  for (const auto& c : Owned_)
    if (SameTextAscii(c->Name(), name)) return c.get();
  return nullptr;
}

bool TComponent::GetStringProp(std::string_view name, std::string& value) const {
  if (SameTextAscii(name, "Name")) { value = Name_; return true; }
  return false;
}

bool TComponent::SetStringProp(std::string_view name, const std::string& value) {
  if (SameTextAscii(name, "Name")) { Name_ = value; return true; }
  return false;
}

}  // namespace ui
