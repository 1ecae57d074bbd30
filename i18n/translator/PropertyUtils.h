#pragma once
// A component's published string property, read and written by name. A component that
// publishes no string property of that name reads as the empty text and ignores the write.
#include <string>
#include <string_view>

namespace ui {
class TComponent;
}

std::string GetStringProperty(const ui::TComponent& object, std::string_view propName);
void SetStringProperty(ui::TComponent& object, std::string_view propName, const std::string& value);
