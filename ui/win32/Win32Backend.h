#pragma once
// Back end with real windows (Win32, W functions, common controls v6).
#include <cstdint>
#include <memory>

namespace ui {

// Installs the Win32 back end in Application.
void UseWin32Backend();

// Activates the common-controls v6 manifest of a module (resource id 2 of a DLL, 1 of an exe)
// for the lifetime of the object; does nothing when the module has no such manifest.
class TActivationContext {
 public:
  TActivationContext(void* module, int manifestId);
  ~TActivationContext();
  TActivationContext(const TActivationContext&) = delete;
  TActivationContext& operator=(const TActivationContext&) = delete;
  bool Active() const { return FCookie != 0; }

 private:
  void* FContext = nullptr;
  std::uintptr_t FCookie = 0;   // a ULONG_PTR: 64 bits in a 64-bit process
};

}  // namespace ui
