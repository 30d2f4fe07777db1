#pragma once
// OperationCache: the memory of the diagram operations, a fixed number of slots chosen by the
// hash of the operation and its operands; a new result overwrites whatever shared its slot,
// so the cache never grows past the bytes it was given. It starts small and doubles while it
// is busy (more stores than twice its slots), up to those bytes. After a collection of the
// node store it drops every entry that names a freed node.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "symbolic/Mdd.h"

namespace zandorim {

class OperationCache {
 public:
  // Operations numbered from here take an event's number, not a node, as their second operand.
  static constexpr uint32_t FirstEventOp = 1000;
  // From here on both operands are nodes again and the operation's number carries an event's
  // (FirstEventPairOp + event).
  static constexpr uint32_t FirstEventPairOp = 1u << 31;

  // At most `bytes` of slots (a power of two of them, at least 1024).
  OperationCache(Mdd& mdd, size_t bytes) : mdd_(mdd) {
    while (mostSlots_ * 2 * sizeof(Slot) <= bytes) mostSlots_ *= 2;
    slots_.resize(std::min<size_t>(mostSlots_, 1 << 14));
    mdd.OnCollect([this] { DropFreed(); });
  }
  OperationCache(const OperationCache&) = delete;
  OperationCache& operator=(const OperationCache&) = delete;

  // The cached result, or false.
  bool Find(uint32_t op, MddId a, MddId b, MddId& result) {
    const Slot& slot = slots_[Index(op, a, b)];
    if (!slot.Used || slot.Op != op || slot.A != a || slot.B != b) return false;
    result = slot.Result;
    return true;
  }
  void Store(uint32_t op, MddId a, MddId b, MddId result) {
    if (++stores_ > 2 * slots_.size() && slots_.size() < mostSlots_) Grow();
    slots_[Index(op, a, b)] = Slot{op, a, b, result, true};
  }
  size_t Bytes() const { return slots_.size() * sizeof(Slot); }

 private:
  struct Slot {
    uint32_t Op = 0;
    MddId A = 0, B = 0, Result = 0;
    bool Used = false;
  };
  size_t Index(uint32_t op, MddId a, MddId b) const {
    uint64_t h = (uint64_t(a) * 0x9e3779b97f4a7c15ull) ^ (uint64_t(b) * 0xc2b2ae3d27d4eb4full) ^ (uint64_t(op) << 17);
    h ^= h >> 29;
    return size_t(h) & (slots_.size() - 1);
  }
  // Twice the slots, each entry moved to its new place.
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.Used) slots_[Index(slot.Op, slot.A, slot.B)] = slot;
    stores_ = 0;
  }
  // An entry goes when a node it names was freed; an event's number is no node.
  void DropFreed() {
    for (Slot& slot : slots_)
      if (slot.Used && (Freed(slot.A) || (BNamesANode(slot.Op) && Freed(slot.B)) || Freed(slot.Result))) slot = Slot{};
  }
  static bool BNamesANode(uint32_t op) { return op < FirstEventOp || op >= FirstEventPairOp; }
  bool Freed(MddId id) const { return id > MddOne && mdd_.IsFree(id); }

  const Mdd& mdd_;
  size_t mostSlots_ = 1024;
  size_t stores_ = 0;
  std::vector<Slot> slots_;
};

}  // namespace zandorim
