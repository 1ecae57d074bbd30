#pragma once
// A list of strings that tells its holder when it changes.
#include <functional>
#include <string>
#include <vector>

namespace ui {

class TStrings {
 public:
  int Count() const { return int(FItems.size()); }
  const std::string& operator[](int i) const { return FItems.at(std::size_t(i)); }
  void Set(int i, const std::string& s);
  int Add(const std::string& s);
  void Insert(int i, const std::string& s);
  void Delete(int i);
  void Clear();
  int IndexOf(const std::string& s) const;          // exact match; -1 when absent
  const std::vector<std::string>& Items() const { return FItems; }
  void Assign(const std::vector<std::string>& items);

  // Lines joined with CR LF after each line; setting splits at CR LF, CR or LF.
  std::string Text() const;
  void SetText(const std::string& text);

  std::function<void()> OnChange;                  // set by the holding control

 private:
  void Changed() { if (OnChange) OnChange(); }
  std::vector<std::string> FItems;
};

}  // namespace ui
