#include "ui/Graphics.h"

namespace ui {

int TFont::Size() const { return (Height_ * 72 + 48) / 96; }
void TFont::SetSize(int points) { Height_ = (points * 96 + 36) / 72; }

void TPicture::LoadFromResource(const std::string& resourceName) {
  Source_ = TSource::Resource;
  Location_ = resourceName;
}
void TPicture::LoadFromFile(const std::string& path) {
  Source_ = TSource::File;
  Location_ = path;
}
void TPicture::Clear() {
  Source_ = TSource::None;
  Location_.clear();
}

}  // namespace ui
