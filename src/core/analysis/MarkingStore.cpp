#include "analysis/MarkingStore.h"

namespace {

class IndexedMarkingStore final : public MarkingStore {
 public:
  explicit IndexedMarkingStore(int placeCount) : index_(placeCount) {}

  uint32_t FindOrInsert(const int16_t* m, uint64_t hash, bool& inserted) override {
    const uint32_t found = index_.Find(m, hash);
    inserted = found == MarkingIndex::None;
    if (!inserted) return found;
    const auto id = static_cast<uint32_t>(index_.Count());
    return index_.Insert(m, hash, id);
  }
  void Prefetch(uint64_t hash) const override { index_.Prefetch(hash); }
  const int16_t* Row(uint32_t id) const override { return index_.Row(id); }
  size_t Count() const override { return index_.Count(); }
  size_t MemoryBytes() const override { return index_.MemoryBytes(); }

 private:
  MarkingIndex index_;
};

}  // namespace

uint64_t MarkingHash(const int16_t* m, int placeCount) {
  uint64_t h = 0;
  for (int k = 1; k <= placeCount; ++k) h += MarkingHashTerm(k, m[k]);
  return h;
}

std::unique_ptr<MarkingStore> MakeIndexedMarkingStore(int placeCount) {
  return std::make_unique<IndexedMarkingStore>(placeCount);
}
