/*
 * Computes where each place's bits lie in a packed row and converts whole markings to and from
 * such rows. The constructor fixes fields, offsets and row size from the needs and groups; Encode
 * writes the fields in that same order, and Decode reads each through its offset. Widened leaves
 * its layout alone and builds a new one, and Transcode carries rows across. RowHash works on the
 * finished bytes, so equal markings hash alike only within one layout.
 */
#include "reach/PackedLayout.h"

#include <algorithm>
#include <bit>

namespace zandorim {

PackedLayout::PackedLayout(const std::vector<Need>& needs, std::vector<Group> groups)
    : needs_(needs), groups_(std::move(groups)) {
  // Slot 0 stands for no place but must exist, so that PlaceCount() gives 0 and not -1 for empty
  // needs.
  if (needs_.empty()) needs_.emplace_back();
  fields_.resize(needs_.size());
  groupOf_.assign(needs_.size(), -1);
  for (size_t g = 0; g < groups_.size(); ++g)
    for (const int k : groups_[g]) groupOf_[size_t(k)] = int(g);
  // A group's field sits where its first place would.
  std::vector<int> groupPlaced(groups_.size(), 0);
  size_t bit = 0;
  for (size_t k = 1; k < needs_.size(); ++k) {
    Field& f = fields_[k];
    const int g = groupOf_[k];
    if (g >= 0) {
      const Group& group = groups_[size_t(g)];
      if (!groupPlaced[size_t(g)]) {
        groupPlaced[size_t(g)] = 1;
        // Codes run from 0 for no token up to the group's size: 3 places need codes 0..3, so 2
        // bits, and 4 places need 3 bits.
        const auto width = uint8_t(std::bit_width(group.size()));
        for (size_t i = 0; i < group.size(); ++i) {
          Field& member = fields_[size_t(group[i])];
          member.Width = width;
          member.Mask = (uint32_t(1) << width) - 1;
          member.Largest = 1;
          member.Code = uint32_t(i) + 1;
          member.Byte = uint16_t(bit / 8);
          member.Shift = uint8_t(bit % 8);
        }
        slots_.push_back(int(k));
        bit += width;
      }
      continue;
    }
    const Need& need = needs_[k];
    // ω takes the all-ones code, one above the largest count.
    const uint32_t codes = uint32_t(std::max<int>(need.Largest, 0)) + (need.Omega ? 1 : 0);
    // Largest 5 with ω gives 6 and so 3 bits: counts 0..6 fit and 7 means ω. Largest 0 without ω
    // gives width 0, a field that takes no bits and reads as 0.
    f.Width = uint8_t(std::bit_width(codes));
    f.Mask = (uint32_t(1) << f.Width) - 1;
    f.Omega = need.Omega;
    f.Largest = f.Omega ? f.Mask - 1 : f.Mask;
    f.Byte = uint16_t(bit / 8);
    f.Shift = uint8_t(bit % 8);
    slots_.push_back(int(k));
    bit += f.Width;
  }
  rowBytes_ = (bit + 7) / 8;
}

bool PackedLayout::FitsAll(const int16_t* m) const {
  for (int k = 1; k <= PlaceCount(); ++k)
    if (!Fits(k, m[k])) return false;
  // Two places of a group may each fit with one token, yet the shared field can name only one of
  // them.
  for (const Group& group : groups_) {
    int tokens = 0;
    for (const int k : group) tokens += m[k];
    if (tokens > 1) return false;
  }
  return true;
}

PackedLayout PackedLayout::Widened(const int16_t* m) const {
  std::vector<Need> needs = needs_;
  for (int k = 1; k <= PlaceCount(); ++k) {
    Need& need = needs[size_t(k)];
    if (m[k] == Omega)
      need.Omega = true;
    else
      need.Largest = std::max(need.Largest, m[k]);
  }
  return PackedLayout(needs, groups_);
}

PackedLayout PackedLayout::Widened(const PackedLayout& other) const {
  std::vector<Need> needs = needs_;
  for (size_t k = 1; k < needs.size() && k < other.needs_.size(); ++k) {
    needs[k].Largest = std::max(needs[k].Largest, other.needs_[k].Largest);
    needs[k].Omega = needs[k].Omega || other.needs_[k].Omega;
  }
  return PackedLayout(needs, groups_);
}

void PackedLayout::Decode(const uint8_t* row, int16_t* m) const {
  for (int k = 1; k <= PlaceCount(); ++k) m[k] = Get(row, k);
}

namespace {

// Writes fields one after the other from bit 0, byte by byte, exactly RowBytes() bytes.
class RowWriter {
 public:
  explicit RowWriter(uint8_t* out) : out_(out) {}
  void Put(uint64_t code, int width) {
    // Fewer than 8 bits are left over between calls, so a field of up to 16 bits stays well inside
    // the 64-bit buffer.
    bits_ |= code << used_;
    used_ += width;
    while (used_ >= 8) {
      *out_++ = uint8_t(bits_);
      bits_ >>= 8;
      used_ -= 8;
    }
  }
  void Finish() {
    // The unused high bits of the last byte go out as zero, which comparing rows by bytes relies
    // on.
    if (used_ > 0) *out_ = uint8_t(bits_);
  }

 private:
  uint8_t* out_;
  uint64_t bits_ = 0;
  int used_ = 0;
};

}  // namespace

void PackedLayout::Encode(const int16_t* m, uint8_t* row) const {
  RowWriter writer(row);
  // A group appears here once, at its first place, so its shared field is written once.
  for (const int k : slots_) {
    const Field& f = fields_[size_t(k)];
    uint64_t code = m[k] == Omega ? f.Mask : uint64_t(uint16_t(m[k]));
    if (f.Code != 0) {  // which place of the group holds the token
      code = 0;
      for (const int member : groups_[size_t(groupOf_[size_t(k)])])
        if (m[member] != 0) code = fields_[size_t(member)].Code;
    }
    writer.Put(code, f.Width);
  }
  writer.Finish();
}

void PackedLayout::Transcode(const PackedLayout& from, const uint8_t* in, uint8_t* out) const {
  // Widths and offsets may differ between the layouts, so the row passes through plain counts. A
  // buffer for each thread lets Relayout call this in parallel without an allocation for each row.
  thread_local std::vector<int16_t> m;
  m.assign(size_t(PlaceCount()) + 1, 0);
  from.Decode(in, m.data());
  Encode(m.data(), out);
}

uint64_t PackedLayout::RowHash(const uint8_t* row) const {
  uint64_t h = 0x243F6A8885A308D3ull ^ rowBytes_;
  size_t i = 0;
  for (; i + 8 <= rowBytes_; i += 8) {
    h = (h ^ Load(row + i)) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 31;
  }
  if (i < rowBytes_) {
    // The load runs past the row's end, so the mask keeps only the row's own bytes: with 11 bytes,
    // 3 remain, and a shift of 40 leaves the low 24 bits.
    const uint64_t tail = Load(row + i) & (~uint64_t(0) >> (64 - 8 * (rowBytes_ - i)));
    h = (h ^ tail) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 31;
  }
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 29);
}

}  // namespace zandorim
