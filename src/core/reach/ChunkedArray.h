#pragma once
// ChunkedArray: an array that grows in fixed blocks, so that growing never copies what it
// holds nor needs twice its size for a moment, and references stay valid.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zandorim {

template <typename T>
class ChunkedArray {
 public:
  // Each block holds 2^shift elements.
  explicit ChunkedArray(unsigned shift = 16) : shift_(shift), mask_((size_t(1) << shift) - 1) {}

  size_t size() const { return size_; }
  T& operator[](size_t i) { return blocks_[i >> shift_][i & mask_]; }
  const T& operator[](size_t i) const { return blocks_[i >> shift_][i & mask_]; }

  // Room for count more elements at the end, uninitialised; returns the first.
  T* Grow(size_t count = 1) {
    const size_t first = size_;
    size_ += count;
    while (blocks_.size() << shift_ < size_) blocks_.push_back(std::make_unique_for_overwrite<T[]>(size_t(1) << shift_));
    return &(*this)[first];
  }
  void push_back(const T& value) { *Grow() = value; }
  // Room in the table of blocks for `count` more elements: until they are added, growing
  // moves nothing that a reader of the elements held (on another thread) looks at.
  void ReserveMore(size_t count) { blocks_.reserve(((size_ + count) >> shift_) + 1); }
  void clear() {
    blocks_.clear();
    size_ = 0;
  }
  size_t MemoryBytes() const { return blocks_.size() * (sizeof(T) << shift_) + blocks_.capacity() * sizeof(void*); }

 private:
  unsigned shift_;
  size_t mask_;
  size_t size_ = 0;
  std::vector<std::unique_ptr<T[]>> blocks_;
};

}  // namespace zandorim
