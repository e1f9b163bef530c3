#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace karvel {

// Test builds make blocks tiny, so that short runs cross many block boundaries.
#ifndef KARVEL_HISTORY_BLOCK_BYTES
#define KARVEL_HISTORY_BLOCK_BYTES (std::size_t{4} << 20)
#endif

// A stack that grows by fixed blocks: pushing never moves what is stored, so a long run
// neither copies its history on growth nor holds twice the memory it needs. Blocks are
// huge-page aligned and left untouched until used, so a long run takes few page faults and a
// short one costs little. Popping keeps what was stored: elements up to Kept() stay readable
// until they are pushed over or the stack is cleared.
template <class T>
class TChunkedStack {
  static constexpr std::size_t kBlockBytes = KARVEL_HISTORY_BLOCK_BYTES;
  static constexpr std::size_t kPageBytes =
      kBlockBytes % (std::size_t{2} << 20) == 0 ? std::size_t{2} << 20 : alignof(std::max_align_t);

public:
  static constexpr std::size_t kBlockSize = kBlockBytes / sizeof(T);

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  [[gnu::always_inline]] void push_back(const T& value) {
    if (next_ == blockEnd_) NextBlock();
    new (next_++) T(value);
    ++size_;
  }
  void pop_back() {
    if (size_ % kBlockSize == 0 && next_ != blockEnd_) {
      // At the start of a block: step back into the previous one, keeping this one for later.
      blockEnd_ = blocks_[size_ / kBlockSize - 1].get() + kBlockSize;
      next_ = blockEnd_ - 1;
    } else {
      --next_;
    }
    --size_;
  }
  const T& back() const { return (*this)[size_ - 1]; }
  // Any i below Kept(), also above size().
  const T& operator[](std::size_t i) const { return blocks_[i / kBlockSize].get()[i % kBlockSize]; }
  std::size_t Kept() const { return blocks_.size() * kBlockSize; }

  // Calls visit(first, last, index of first) for the stored runs of elements [from, to), in
  // order; ForEachSpanBack goes from the end and stops when visit returns true.
  template <class Visit>
  void ForEachSpan(std::size_t from, std::size_t to, Visit&& visit) const {
    while (from < to) {
      const T* block = blocks_[from / kBlockSize].get();
      const std::size_t offset = from % kBlockSize;
      const std::size_t n = std::min(to - from, kBlockSize - offset);
      visit(block + offset, block + offset + n, from);
      from += n;
    }
  }
  template <class Visit>
  void ForEachSpanBack(std::size_t from, std::size_t to, Visit&& visit) const {
    while (to > from) {
      const T* block = blocks_[(to - 1) / kBlockSize].get();
      const std::size_t start = std::max(from, (to - 1) / kBlockSize * kBlockSize);
      if (visit(block + start % kBlockSize, block + start % kBlockSize + (to - start), start))
        return;
      to = start;
    }
  }
  void CopyOut(std::size_t from, std::size_t to, T* out) const {
    ForEachSpan(from, to, [&out](const T* first, const T* last, std::size_t) {
      std::memcpy(out, first, static_cast<std::size_t>(last - first) * sizeof(T));
      out += last - first;
    });
  }
  bool Equal(std::size_t from, std::size_t to, const T* data) const {
    bool equal = true;
    ForEachSpan(from, to, [&](const T* first, const T* last, std::size_t) {
      const auto n = static_cast<std::size_t>(last - first);
      equal = equal && std::memcmp(first, data, n * sizeof(T)) == 0;
      data += n;
    });
    return equal;
  }

  // Sets the size to n <= Kept() without touching what is stored, as n pops or pushes of the
  // stored values would.
  void Resize(std::size_t n) {
    size_ = n;
    if (n == 0) {
      next_ = blockEnd_ = blocks_.empty() ? nullptr : blocks_[0].get();
      return;
    }
    // At a block's start the pointers stay at the end of the previous block, as after a pop.
    const std::size_t block = (n - 1) / kBlockSize;
    blockEnd_ = blocks_[block].get() + kBlockSize;
    next_ = blocks_[block].get() + (n - 1) % kBlockSize + 1;
  }

  // Empties the stack and gives back all blocks but the first.
  void clear() {
    size_ = 0;
    if (blocks_.size() > 1) blocks_.resize(1);
    next_ = blockEnd_ = nullptr;
    if (!blocks_.empty()) {
      next_ = blocks_[0].get();
      blockEnd_ = next_ + kBlockSize;
    }
  }
  std::size_t capacity_bytes() const { return blocks_.size() * kBlockSize * sizeof(T); }

private:
  struct TFree {
    void operator()(T* p) const { std::free(p); }
  };

  void NextBlock() {
    const std::size_t block = size_ / kBlockSize;
    if (block == blocks_.size()) {
#if defined(__EMSCRIPTEN__)
      // WebAssembly has no huge pages, and the alignment would cost half a block more.
      void* memory = std::malloc(kBlockBytes);
#else
      void* memory = std::aligned_alloc(kPageBytes, kBlockBytes);
#endif
      if (memory == nullptr) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
      madvise(memory, kBlockBytes, MADV_HUGEPAGE);  // a hint; without it pages are just smaller
#endif
      blocks_.emplace_back(static_cast<T*>(memory));
    }
    next_ = blocks_[block].get();
    blockEnd_ = next_ + kBlockSize;
  }

  std::vector<std::unique_ptr<T, TFree>> blocks_;
  std::size_t size_ = 0;
  T* next_ = nullptr;  // where the next push goes, inside the current block
  T* blockEnd_ = nullptr;
};

}  // namespace karvel
