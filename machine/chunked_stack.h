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

  void push_back(const T& value) {
    if (size_ == blocks_.size() * BlockSize)
      blocks_.push_back(std::make_unique_for_overwrite<T[]>(BlockSize));
    blocks_[size_ / BlockSize][size_ % BlockSize] = value;
    ++size_;
  }
  void pop_back() { --size_; }
  const T& back() const { return (*this)[size_ - 1]; }
  const T& operator[](std::size_t i) const { return blocks_[i / BlockSize][i % BlockSize]; }

  // Empties the stack and gives back all blocks but the first.
  void clear() {
    size_ = 0;
    if (blocks_.size() > 1) blocks_.resize(1);
  }
  std::size_t capacity_bytes() const { return blocks_.size() * BlockSize * sizeof(T); }

private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t size_ = 0;
};

}  // namespace karvel
