#pragma once
// The stamp a NET file and its picture file share when they are written together: the same
// line at the end of both, after what the readers of either format read (after the last "|"
// of the NET file, after the ']' of the picture file), so that the formats mean what they
// meant and every reader of them reads what it read:
//
//   "pair " 16 lowercase hexadecimal digits "\n"        (22 bytes)
//
// The digits are a hash of what the writer wrote into both files (FNV-1a, 64 bits), so that
// saving the same net again gives the same bytes, and two writers of different pairs give
// different stamps. A pair is written together when both carry the same stamp, or when
// neither has one (files written before stamps, or by other programs). One stamp without the
// other, or two different ones, is a pair of which one file was replaced without the other
// (a process that died between the two renames): the loader refuses it. The loader compares
// the two stamps only, it does not hash again: a NET file edited by hand keeps its pair.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zandorim {

constexpr size_t PairStampSize = 22;

// The stamp of a pair with these contents (before their stamps).
std::string PairStampFor(std::string_view netText, std::span<const uint8_t> picture);

// The stamp the bytes end with, or none. In a NET file the stamp's line follows white space
// (it is then no part of a token: its 16 digits are longer than any name), in a picture file
// the ']'.
std::optional<std::string> PairStampOf(std::string_view bytes);

// The bytes without the stamp they end with (all of them where they end with none).
std::string_view WithoutPairStamp(std::string_view bytes);

// Whether a NET file's bytes and the bytes after a picture file's ']' were written together.
bool WrittenTogether(std::string_view netBytes, std::string_view pictureTail);

}  // namespace zandorim
