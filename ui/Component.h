#pragma once
// Base of every component: a name, an owner that destroys it, the components it owns in creation
// order, its class name, and published string properties read and written by name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/text/TextUtils.h"   // SameTextAscii: names of components and properties
#include "ui/Types.h"

namespace ui {

// What changed in a component; a back end's peer re-reads the matching state from the model.
enum class TChange {
  Bounds, Visible, Enabled, Text, Hint, Font, Color, Items, ItemIndex, Checked, Lines, Picture,
  Columns, Rows, CurrentRow, SortMarkers, Tabs, ActivePage, ReadOnly, Menu, Style, Children
};

// A back end's counterpart of one component (a window under Win32).
class TPeer {
 public:
  virtual ~TPeer() = default;
  virtual void Changed(TChange what) = 0;
  // The control may have changed without telling (a text set from outside): the model takes
  // what it shows now, as if the user had edited it.
  virtual void ReadBack() {}
};

class TComponent {
 public:
  TComponent() = default;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  virtual ~TComponent();

  virtual std::string_view ClassName() const { return "TComponent"; }

  const std::string& Name() const { return FName; }
  void SetName(std::string name) { FName = std::move(name); }
  TComponent* Owner() const { return FOwner; }
  int Tag = 0;

  // Owned components, in creation order.
  int ComponentCount() const { return int(FOwned.size()); }
  TComponent& Components(int i) const { return *FOwned.at(std::size_t(i)); }
  TComponent* FindComponent(std::string_view name) const;   // an owned one; case-insensitive

  // Creates a component owned by this one; it lives until this one is destroyed.
  template <class T, class... Args>
  T& Add(std::string name, Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *made;
    ref.FName = std::move(name);
    ref.FOwner = this;
    FOwned.push_back(std::move(made));
    ref.Loaded();
    return ref;
  }

  // Published string properties, names compared case-insensitively. Get gives false (value left
  // alone) and Set does nothing when the class publishes no string property of that name.
  virtual bool GetStringProp(std::string_view name, std::string& value) const;
  virtual bool SetStringProp(std::string_view name, const std::string& value);

  // The back end's counterpart; the model tells it every change.
  TPeer* Peer() const { return FPeer.get(); }
  void AttachPeer(std::unique_ptr<TPeer> peer) { FPeer = std::move(peer); }
  void DetachPeer() { FPeer.reset(); }

 protected:
  virtual void Loaded() {}             // after Add has set the name and owner
  void Notify(TChange what) const { if (FPeer) FPeer->Changed(what); }
  void ReadBack() const { if (FPeer) FPeer->ReadBack(); }

 private:
  std::string FName;
  TComponent* FOwner = nullptr;
  std::vector<std::unique_ptr<TComponent>> FOwned;
  std::unique_ptr<TPeer> FPeer;
};

}  // namespace ui
