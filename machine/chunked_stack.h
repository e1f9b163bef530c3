#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace karvel {

// A stack that grows by fixed blocks: pushing never moves what is stored, so a long run
// neither copies its history on growth nor holds twice the memory it needs.
template <class T, std::size_t BlockSize = 65536>
class TChunkedStack {
public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  [[gnu::always_inline]] void push_back(const T& value) {
    if (next_ == blockEnd_) NextBlock();
    *next_++ = value;
    ++size_;
  }
  void pop_back() {
    if (size_ % BlockSize == 0 && next_ != blockEnd_) {
      // At the start of a block: step back into the previous one, keeping this one for later.
      blockEnd_ = blocks_[size_ / BlockSize - 1].get() + BlockSize;
      next_ = blockEnd_ - 1;
    } else {
      --next_;
    }
    --size_;
  }
  const T& back() const { return (*this)[size_ - 1]; }
  const T& operator[](std::size_t i) const { return blocks_[i / BlockSize][i % BlockSize]; }

  // Empties the stack and gives back all blocks but the first.
  void clear() {
    size_ = 0;
    if (blocks_.size() > 1) blocks_.resize(1);
    next_ = blockEnd_ = nullptr;
    if (!blocks_.empty()) {
      next_ = blocks_[0].get();
      blockEnd_ = next_ + BlockSize;
    }
  }
  std::size_t capacity_bytes() const { return blocks_.size() * BlockSize * sizeof(T); }

private:
  void NextBlock() {
    const std::size_t block = size_ / BlockSize;
    if (block == blocks_.size()) blocks_.push_back(std::make_unique_for_overwrite<T[]>(BlockSize));
    next_ = blocks_[block].get();
    blockEnd_ = next_ + BlockSize;
  }

  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t size_ = 0;
  T* next_ = nullptr;  // where the next push goes, inside the current block
  T* blockEnd_ = nullptr;
};

}  // namespace karvel
