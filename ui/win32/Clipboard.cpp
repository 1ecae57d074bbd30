/*
 * Puts one text on the clipboard in two encodings together with a locale. All three memory blocks
 * are built before the clipboard is opened, so running out of memory leaves its old content alone
 * and does not keep other programs waiting.
 */
#include "ui/win32/Clipboard.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include "i18n/text/Cp1251.h"
#include "ui/win32/Gdi.h"

namespace ui {

namespace {

struct TGlobalFree {
  void operator()(void* h) const { GlobalFree(h); }
};
using TGlobalMemory = std::unique_ptr<void, TGlobalFree>;

TGlobalMemory GlobalCopy(const void* data, std::size_t size) {
  TGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
  void* target = memory ? GlobalLock(memory.get()) : nullptr;
  // A block that was allocated but could not be locked is freed by its holder as the exception
  // leaves.
  if (!target) throw std::runtime_error("Cannot open clipboard: out of memory");
  std::memcpy(target, data, size);
  GlobalUnlock(memory.get());
  return memory;
}

class TOpenClipboard {
 public:
  explicit TOpenClipboard(HWND owner) {
    // Another program may hold the clipboard for a moment.
    for (int attempt = 0; attempt < 10 && !FOpen; ++attempt) {
      FOpen = OpenClipboard(owner) != FALSE;
      if (!FOpen) Sleep(20);
    }
    if (!FOpen) throw std::runtime_error("Cannot open clipboard");
  }
  ~TOpenClipboard() { CloseClipboard(); }
  TOpenClipboard(const TOpenClipboard&) = delete;
  TOpenClipboard& operator=(const TOpenClipboard&) = delete;

 private:
  bool FOpen = false;
};

// The clipboard owns the memory once it is taken.
void Put(UINT format, TGlobalMemory memory) {
  if (!SetClipboardData(format, memory.get())) throw std::runtime_error("Cannot open clipboard");
  // Released only after success; on failure the holder still frees the block.
  memory.release();
}

}  // namespace

void PutTextOnClipboard(HWND owner, const std::string& text) {
  const std::wstring wide = Widen(text);
  const std::string cp1251 = Utf8ToCp1251(text).Bytes;
  const LCID russian = MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), SORT_DEFAULT);
  TGlobalMemory unicode = GlobalCopy(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  TGlobalMemory ansi = GlobalCopy(cp1251.c_str(), cp1251.size() + 1);
  TGlobalMemory locale = GlobalCopy(&russian, sizeof russian);
  TOpenClipboard clipboard(owner);
  EmptyClipboard();
  Put(CF_UNICODETEXT, std::move(unicode));
  Put(CF_TEXT, std::move(ansi));
  Put(CF_LOCALE, std::move(locale));
}

}  // namespace ui
