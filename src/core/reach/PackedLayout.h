#pragma once
// PackedLayout: how a marking is written in few bits. Each place k gets a field of Width(k)
// bits (0 to 16), one after the other from bit 0 of the row, and a row takes RowBytes()
// bytes; the bits after the last field are always zero, so that two rows are equal exactly
// when their bytes are.
//
// A field holds the count itself. A place that may hold ω keeps the field's all-ones value
// for ω, so its counts end one below. Widths come from the largest count each place must
// hold (and whether it may hold ω); a count outside them needs a wider layout (Widened) and
// the rows to be written again.
//
// A group of places that never hold more than one token between them (as a P-semiflow of
// weights 1 and sum 1 proves) shares one field: which of them holds the token, or none.
//
// Fields are read through 64-bit words, so a buffer of rows needs Padding bytes after its
// last row; Set reads and writes the row's own bytes only.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "net/NetStructure.h"

namespace zandorim {

class PackedLayout {
 public:
  static constexpr size_t Padding = 8;

  // What a place must hold: counts up to Largest and, when Omega, ω.
  struct Need {
    int16_t Largest = 0;
    bool Omega = false;
  };

  using Group = std::vector<int>;  // places, each in one group at most

  PackedLayout() = default;
  // needs[k] for places 1..P ([0] unused); a grouped place's need is not read.
  explicit PackedLayout(const std::vector<Need>& needs, std::vector<Group> groups = {});

  int PlaceCount() const { return int(fields_.size()) - 1; }
  size_t RowBytes() const { return rowBytes_; }
  // The bits of the place's field (of its group's field, for a grouped place).
  int Width(int place) const { return fields_[size_t(place)].Width; }
  const std::vector<Group>& Groups() const { return groups_; }
  const Need& NeedOf(int place) const { return needs_[size_t(place)]; }

  // Whether the place's field can hold the count (or ω).
  bool Fits(int place, int16_t tokens) const {
    const Field& f = fields_[size_t(place)];
    return tokens == Omega ? f.Omega : tokens >= 0 && uint32_t(tokens) <= f.Largest;
  }
  // Whether every place 1..P of m fits.
  bool FitsAll(const int16_t* m) const;
  // A layout whose fields hold both this layout's counts and m's.
  PackedLayout Widened(const int16_t* m) const;
  // The layout whose fields hold both layouts' counts.
  PackedLayout Widened(const PackedLayout& other) const;

  int16_t Get(const uint8_t* row, int place) const {
    const Field& f = fields_[size_t(place)];
    const uint32_t code = uint32_t(Load(row + f.Byte) >> f.Shift) & f.Mask;
    if (f.Code != 0) return code == f.Code ? 1 : 0;
    return f.Omega && code == f.Mask ? Omega : int16_t(code);
  }
  // Writes a count that fits, touching only the bytes of the field (rows beside it may be
  // written by other threads meanwhile).
  // A grouped place taking the token names itself; giving it up clears the field only when
  // the field still names it (another place of the group may have taken the token already).
  void Set(uint8_t* row, int place, int16_t tokens) const {
    const Field& f = fields_[size_t(place)];
    uint32_t value = tokens == Omega ? f.Mask : uint32_t(uint16_t(tokens));
    if (f.Code != 0) {
      if (tokens == 0 && FieldCode(row, f) != f.Code) return;
      value = tokens == 0 ? 0 : f.Code;
    }
    uint32_t code = value << f.Shift;
    uint32_t mask = f.Mask << f.Shift;
    for (uint8_t* p = row + f.Byte; mask != 0; ++p, code >>= 8, mask >>= 8)
      *p = uint8_t((*p & ~mask) | code);
  }
  // m indexed by place, slots 1..P; slot 0 is left alone.
  void Decode(const uint8_t* row, int16_t* m) const;
  // Writes a marking that fits (FitsAll) into RowBytes() bytes.
  void Encode(const int16_t* m, uint8_t* row) const;
  // Writes a row of another layout in this one (whose fields must hold its counts).
  void Transcode(const PackedLayout& from, const uint8_t* in, uint8_t* out) const;

  // A hash of the row's bytes (not of the counts: it changes with the layout).
  uint64_t RowHash(const uint8_t* row) const;

 private:
  struct Field {
    uint16_t Byte = 0;  // where the 64-bit word holding the field starts
    uint8_t Shift = 0;
    uint8_t Width = 0;
    uint32_t Mask = 0;     // Width ones
    uint32_t Largest = 0;  // the largest count the field holds
    bool Omega = false;
    uint32_t Code = 0;  // a grouped place: the field's code for "this place holds the token"
  };
  // The field's code, read from its own bytes only (Set needs no padding after the row).
  static uint32_t FieldCode(const uint8_t* row, const Field& f) {
    uint32_t bits = 0;
    int shift = 0;
    for (uint32_t mask = f.Mask << f.Shift; mask != 0; mask >>= 8, shift += 8) bits |= uint32_t(row[f.Byte + shift / 8]) << shift;
    return (bits >> f.Shift) & f.Mask;
  }
  static uint64_t Load(const uint8_t* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
  }

  std::vector<Need> needs_{Need{}};
  std::vector<Group> groups_;
  std::vector<int> groupOf_;  // per place: its group, or -1
  std::vector<int> slots_;    // the fields in row order: a place, or the first place of a group
  std::vector<Field> fields_{Field{}};
  size_t rowBytes_ = 0;
};

}  // namespace zandorim
