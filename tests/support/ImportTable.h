#pragma once
// A loaded module's import table, slot by slot, and a counter of the calls the module makes
// through the slots bound to one library: what the measuring host and the Wine tests route.
#include <windows.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace imports {

// Calls visit(library, function, slot) for every slot of the module's import table; function is
// empty for an import by ordinal.
template <class TVisit>
void ForEachSlot(HMODULE module, TVisit visit) {
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* import = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); import->Name; ++import) {
    const char* library = reinterpret_cast<const char*>(base + import->Name);
    auto* slot = reinterpret_cast<void**>(base + import->FirstThunk);
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + (import->OriginalFirstThunk ? import->OriginalFirstThunk
                                                                                                     : import->FirstThunk));
    for (; *slot; ++slot, ++names) {
      const bool byName = import->OriginalFirstThunk && !IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal);
      const std::string function =
          byName ? reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name : "";
      visit(library, function, slot);
    }
  }
}

inline void Point(void** slot, void* to) {
  DWORD old = 0;
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
  *slot = to;
  VirtualProtect(slot, sizeof *slot, old, &old);
}

// Routes every slot of the module bound to the library (a name such as "user32.dll", in any
// letter case) through a stub that counts the call and jumps on to the function, whatever its
// arguments; puts the slots back when destroyed.
class TCallCounter {
 public:
  TCallCounter(HMODULE module, const char* library) {
    ForEachSlot(module, [&](const char* name, const std::string& function, void** slot) {
      if (_stricmp(name, library) == 0) FRouted.push_back({slot, *slot, function.empty() ? "#ordinal" : function});
    });
    if (FRouted.empty()) return;
    FBlock = static_cast<BYTE*>(VirtualAlloc(nullptr, FRouted.size() * sizeof(TStub), MEM_COMMIT | MEM_RESERVE,
                                             PAGE_EXECUTE_READWRITE));
    auto* stubs = reinterpret_cast<TStub*>(FBlock);
    for (std::size_t i = 0; i < FRouted.size(); ++i) {
      TStub& s = stubs[i];
      s = TStub{};
      s.target = FRouted[i].original;
      // lock inc dword [count]; jmp [target]: absolute addresses in 32 bits, relative to the next
      // instruction in 64.
      s.code[0] = 0xF0, s.code[1] = 0xFF, s.code[2] = 0x05;
      s.code[7] = 0xFF, s.code[8] = 0x25;
      Address(s.code + 3, &s.count, s.code + 7);
      Address(s.code + 9, &s.target, s.code + 13);
      Point(FRouted[i].slot, s.code);
    }
    FlushInstructionCache(GetCurrentProcess(), FBlock, FRouted.size() * sizeof(TStub));
  }
  ~TCallCounter() {
    for (const TRouted& r : FRouted) Point(r.slot, r.original);
    if (FBlock) VirtualFree(FBlock, 0, MEM_RELEASE);
  }
  TCallCounter(const TCallCounter&) = delete;
  TCallCounter& operator=(const TCallCounter&) = delete;

  std::size_t Routed() const { return FRouted.size(); }
  // The functions called so far, with how often.
  std::map<std::string, unsigned> Calls() const {
    std::map<std::string, unsigned> calls;
    const auto* stubs = reinterpret_cast<const TStub*>(FBlock);
    for (std::size_t i = 0; i < FRouted.size(); ++i)
      if (stubs[i].count) calls[FRouted[i].function] += stubs[i].count;
    return calls;
  }

 private:
  struct TStub {
    BYTE code[16];
    void* target;
    volatile LONG count;
  };
  struct TRouted {
    void** slot;
    void* original;
    std::string function;
  };
  static void Address(BYTE* field, const volatile void* of, const BYTE* next) {
#ifdef _WIN64
    const auto value = static_cast<INT32>(reinterpret_cast<const volatile BYTE*>(of) - next);
#else
    (void)next;
    const auto value = static_cast<UINT32>(reinterpret_cast<UINT_PTR>(of));
#endif
    std::memcpy(field, &value, 4);
  }

  std::vector<TRouted> FRouted;
  BYTE* FBlock = nullptr;
};

}  // namespace imports
