#pragma once
// Win32 counterparts of the model's components: one window per windowed control, graphic
// controls drawn by their parent, all messages routed through one thunk to the peer.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "ui/Component.h"
#include "ui/Control.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;   // the module holding this code: the DLL or the exe

namespace ui {

// The module holding the code: windows and classes belong to it, not to the host's executable.
inline HINSTANCE OwnModule() { return HINSTANCE(&__ImageBase); }

// GDI objects made once per distinct key and kept while the module is loaded; deleted when it is
// unloaded, so that no load of the library leaves any behind.
template <class Key, class Handle>
class TGdiCache {
 public:
  TGdiCache() = default;
  TGdiCache(const TGdiCache&) = delete;
  TGdiCache& operator=(const TGdiCache&) = delete;
  ~TGdiCache() {
    for (const auto& entry : Map_)
      if (entry.second) DeleteObject(entry.second);
  }
  template <class TMake>
  Handle Get(const Key& key, TMake make) {
    if (auto it = Map_.find(key); it != Map_.end()) return it->second;
    return Map_[key] = make();
  }

 private:
  std::map<Key, Handle> Map_;
};

class TCustomDBGrid;
class TLabel;
class TForm;
class TMenuItem;

std::wstring Widen(const std::string& cp1251);
std::string Narrow(const std::wstring& text);
COLORREF ToColorRef(TColor c);
HFONT FontHandle(const TFont& font, int dpi);   // the 96-dpi font at that dpi; cached per distinct font
int WindowDpi(HWND window);               // the dpi the window is shown at
void AdjustFrameForDpi(RECT& rect, HWND window, int dpi);   // client rectangle -> window rectangle

class TWindowPeer : public TPeer {
 public:
  TWindowPeer(TControl& control, HWND hwnd, WNDPROC original);
  ~TWindowPeer() override;
  void Changed(TChange what) override;
  void ReadBack() override;
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Default(UINT msg, WPARAM wp, LPARAM lp);
  TControl& Control() const { return Control_; }
  HWND Hwnd() const { return Hwnd_; }
  HWND Extra = nullptr;                   // a browse button beside a file-name edit
  HWND Tooltip = nullptr;                 // forms: the tooltip window of their controls
  HACCEL Accel = nullptr;                 // forms: the menu shortcuts
  bool Building = false;                  // forms: their windows are being made; hints come last

 private:
  void OnCommand(HWND child, int code, int id);
  LRESULT OnNotify(NMHDR* hdr);
  void Sync(TChange what);
  TControl& Control_;
  HWND Hwnd_;
  WNDPROC Original_;
  bool Busy_ = false;                     // writing the model to the window, or reading it back
  void BuildMenu();
  HMENU Menu_ = nullptr;
  std::vector<TMenuItem*> MenuItems_;     // command id = 100 + index
};

// Graphic controls have no window: a change repaints their place in the parent's window.
class TGraphicPeer : public TPeer {
 public:
  explicit TGraphicPeer(TControl& control) : Control_(control) {}
  void Changed(TChange what) override;

 private:
  TControl& Control_;
};

// Creates the windows of a form and its controls when they do not exist yet.
HWND EnsureWindow(TForm& form);
TWindowPeer* PeerOf(HWND hwnd);
void PaintGraphicChildren(TWinControl& parent, HDC dc);
void AddTooltips(TForm& form);           // (re)builds the hints of a form's controls
HBITMAP LoadPictureBitmap(const TPicture& picture, int dpi);   // scaled from 96 dpi; cached; null when it cannot be loaded
TRect ShownLabelBounds(const TLabel& label, HDC dc, int dpi);  // scaled, grown to the text in the label's font
void SyncGridHeader(HWND listView, const TCustomDBGrid& grid);   // title lines, alignment, sort markers
void DrawGridTitle(const TCustomDBGrid& grid, const DRAWITEMSTRUCT& draw);

}  // namespace ui
