/*
 * Converts font heights between pixels and points and records where a picture comes from, without
 * loading it.
 */
#include "ui/Graphics.h"

namespace ui {

// Adding half the divisor rounds to nearest: 11 pixels give 840 / 96 = 8 points, and SetSize(8)
// gives 804 / 72 = 11 again.
int TFont::Size() const { return (FHeight * 72 + 48) / 96; }
void TFont::SetSize(int points) { FHeight = (points * 96 + 36) / 72; }

void TPicture::LoadFromResource(const std::string& resourceName) {
  FSource = TSource::Resource;
  FLocation = resourceName;
}
void TPicture::LoadFromFile(const std::string& path) {
  FSource = TSource::File;
  FLocation = path;
}
void TPicture::Clear() {
  FSource = TSource::None;
  FLocation.clear();
}

}  // namespace ui
