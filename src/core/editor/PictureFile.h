#pragma once
// Picture file (extension "img"): one persistent-stream pointer record holding a TPointArray.
//   0 tag 2 (a new object)   1 '['   2 class-name length 11   3 "TPointArray"
//  14 element count N, unsigned 16-bit
//  16 N records of 14 bytes: X1 Y1 X2 Y2 Number Value Kind, each signed 16-bit
//  16 + 14 N  ']'
// All numbers little-endian. Bytes after the ']' belong to no record and are not read as
// elements; a picture written with its NET file ends there with the stamp they share
// (editor/PairStamp.h).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "editor/TPoint.h"
#include "files/FileSetReplacement.h"
#include "files/SafeFile.h"

namespace zandorim {

class NetStructure;

// The elements of a picture, or why the bytes are not exactly such a record (Damaged: wrong
// tag, prefix, class name or suffix, fewer records than the count announces).
Result<TPointArray> ParsePicture(std::span<const uint8_t> bytes);
// The same for a file; CannotOpen, naming the file and the cause, when it cannot be read.
Result<TPointArray> ReadPictureFile(const std::string& path);
// The file's bytes as ReadPictureFile reads them (no more than the largest picture with its
// stamp), for readers that look past the ']'.
Result<std::vector<uint8_t>> ReadPictureBytes(const std::string& path);
// The size of the picture record of so many elements, up to and with its ']'.
constexpr size_t PictureRecordSize(size_t elements) { return 16 + 14 * elements + 1; }

// The most elements a picture file holds (its count is 16 bits).
constexpr size_t MaxPictureElements = 65535;

std::vector<uint8_t> EncodePicture(const TPointArray& elements);
// Replaces the picture file (SafeFile); a picture of more than MaxPictureElements elements is
// refused (WriteFailed, EOVERFLOW) and nothing is written.
Result<> WritePictureFile(const std::string& path, const TPointArray& elements);
// Replaces a NET file and its picture together (ReplaceFiles) by EncodePair's bytes, both
// ending with the stamp they share (editor/PairStamp.h). calls: the file system's calls, for tests.
Result<> WriteNetAndPicture(const std::string& netPath, const NetStructure& net, const std::string& picturePath,
                            const TPointArray& elements, const zandorim::ReplaceCalls& calls = {});

// The bytes of a NET file and its picture as WriteNetAndPicture writes them, with their stamp.
struct PairBytes {
  std::string Net;
  std::vector<uint8_t> Picture;
};
PairBytes EncodePair(const NetStructure& net, const TPointArray& elements);

// Replaces the picture of the NET file that exists, with the NET file's stamp where it has one,
// so that the two still load as a pair.
Result<> WritePictureOfNet(const std::string& netPath, const std::string& picturePath, const TPointArray& elements);

}  // namespace zandorim
