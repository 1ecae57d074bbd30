#include "ui/Component.h"

#include <cctype>

namespace ui {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

TComponent::~TComponent() {
  // Last created goes first: children usually come after their parents.
  while (!Owned_.empty()) Owned_.pop_back();
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  for (const auto& c : Owned_)
    if (SameName(c->Name(), name)) return c.get();
  return nullptr;
}

bool TComponent::GetStringProp(std::string_view name, std::string& value) const {
  if (SameName(name, "Name")) { value = Name_; return true; }
  return false;
}

bool TComponent::SetStringProp(std::string_view name, const std::string& value) {
  if (SameName(name, "Name")) { Name_ = value; return true; }
  return false;
}

}  // namespace ui
