#pragma once
// Heap use of the process, counted by replacing the global allocation functions: include this in
// exactly one source file of a benchmark program. TPeakMemory measures the highest heap use above
// the level at its start, so a benchmark can report peak bytes per input byte.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace peak_memory {

inline std::atomic<std::size_t> Current{0}, Peak{0};

// The size is stored in front of each block, so that delete knows what it frees.
constexpr std::size_t Header = alignof(std::max_align_t);

inline void* Allocate(std::size_t size) {
  void* block = std::malloc(size + Header);
  if (!block) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  const std::size_t now = Current += size;
  for (std::size_t peak = Peak; now > peak && !Peak.compare_exchange_weak(peak, now);) {}
  return static_cast<char*>(block) + Header;
}

inline void Free(void* p) {
  if (!p) return;
  void* block = static_cast<char*>(p) - Header;
  Current -= *static_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace peak_memory

void* operator new(std::size_t size) { return peak_memory::Allocate(size); }
void* operator new[](std::size_t size) { return peak_memory::Allocate(size); }
void operator delete(void* p) noexcept { peak_memory::Free(p); }
void operator delete[](void* p) noexcept { peak_memory::Free(p); }
void operator delete(void* p, std::size_t) noexcept { peak_memory::Free(p); }
void operator delete[](void* p, std::size_t) noexcept { peak_memory::Free(p); }

class TPeakMemory {
 public:
  TPeakMemory() : FBase(peak_memory::Current) { peak_memory::Peak = FBase; }
  // Bytes above the level at the start, at the highest point since.
  std::size_t Bytes() const { return peak_memory::Peak - FBase; }

 private:
  std::size_t FBase;
};
