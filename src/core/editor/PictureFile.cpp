/*
 * Turns an array of TPoint elements into the bytes of a picture record and back, and puts those
 * bytes on disk alone, together with a NET file, or beside a NET file that already exists. Reading
 * goes from ReadPictureBytes to ParsePicture, which checks the frame and the length before it
 * touches an element. Writing goes from EncodePicture to the file replacement; the functions that
 * write files check the element count first, because the encoder does not. The shared stamp is
 * appended after the ']', where ParsePicture does not look.
 */
#include "editor/PictureFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "editor/PairStamp.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

constexpr uint8_t NewObjectTag = 2;
constexpr std::string_view ClassName = "TPointArray";
// Comes to 3 + 11 + 2 = 16; PictureRecordSize in the header writes out this 16 and the 14 below as
// plain numbers, so both places must change together.
constexpr size_t HeaderSize = 3 + ClassName.size() + 2;
constexpr size_t RecordSize = 14;

// Low byte first, and the cast restores the sign: FF FF reads as -1. The caller makes sure that at
// + 1 lies inside the bytes.
int16_t Word(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void PutWord(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

Result<TPointArray> ParsePicture(std::span<const uint8_t> bytes) {
  const auto damaged = [](std::string why) { return Failed(ResultCode::Damaged, std::move(why)); };
  // The extra byte is the ']' of an empty picture, so 17 bytes are the least; the fixed offsets
  // read below rely on it.
  if (bytes.size() < HeaderSize + 1) return damaged("the picture file is shorter than its frame");
  if (bytes[0] != NewObjectTag || bytes[1] != '[' || bytes[2] != ClassName.size() ||
      std::string_view(reinterpret_cast<const char*>(&bytes[3]), ClassName.size()) != ClassName)
    return damaged("the picture file does not start with a TPointArray");
  // Word is signed: a count of 40000 comes back as -25536, and the cast to uint16_t makes it 40000
  // again.
  const size_t count = static_cast<uint16_t>(Word(bytes, HeaderSize - 2));
  const size_t end = HeaderSize + count * RecordSize;
  // Two records end at 16 + 2 * 14 = 44, so 45 bytes are needed; the loop's reads are in range
  // because of this check.
  if (bytes.size() < end + 1)
    return damaged("the picture file announces " + std::to_string(count) + " elements and ends before them");
  if (bytes[end] != ']') return damaged("the picture file's elements are not followed by ']'");

  TPointArray elements;
  elements.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = HeaderSize + i * RecordSize;
    TPoint e;
    e.X1 = Word(bytes, at);
    e.Y1 = Word(bytes, at + 2);
    e.X2 = Word(bytes, at + 4);
    e.Y2 = Word(bytes, at + 6);
    // The file keeps Number, Value, Kind in this order, while TPoint declares Kind first;
    // EncodePicture must match the file's order.
    e.Number = Word(bytes, at + 8);
    e.Value = Word(bytes, at + 10);
    e.Kind = Word(bytes, at + 12);
    elements.push_back(e);
  }
  return elements;
}

Result<TPointArray> ReadPictureFile(const std::string& path) {
  Result<std::vector<uint8_t>> bytes = ReadPictureBytes(path);
  if (!bytes) return std::move(bytes).Error();
  return ParsePicture(*bytes);
}

Result<std::vector<uint8_t>> ReadPictureBytes(const std::string& path) {
  // A folder, a device or a pipe is no picture file, and reading a pipe may never end.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return std::filesystem::exists(path, error) ? NotARegularInput(path) : CannotRead(path, ENOENT);
  std::ifstream in(path, std::ios::binary);
  if (!in) return CannotRead(path, errno);
  // The largest picture a count can announce, with its frame and stamp: anything longer is
  // not read.
  constexpr size_t MaxPictureSize = PictureRecordSize(MaxPictureElements) + zandorim::PairStampSize;
  std::vector<uint8_t> bytes(MaxPictureSize);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer ends the read early, so only the bytes that gcount reports are
  // kept.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

std::vector<uint8_t> EncodePicture(const TPointArray& elements) {
  std::vector<uint8_t> out;
  out.reserve(HeaderSize + elements.size() * RecordSize + 1);
  out.push_back(NewObjectTag);
  out.push_back('[');
  out.push_back(static_cast<uint8_t>(ClassName.size()));
  out.insert(out.end(), ClassName.begin(), ClassName.end());
  // Only the low 16 bits are kept: 65536 elements would announce 0, so callers check
  // MaxPictureElements beforehand.
  PutWord(out, static_cast<int>(elements.size()));
  for (const TPoint& e : elements) {
    for (int16_t v : {e.X1, e.Y1, e.X2, e.Y2, e.Number, e.Value, e.Kind}) PutWord(out, v);
  }
  out.push_back(']');
  return out;
}

// Adds no stamp; for a picture whose NET file carries one, WritePictureOfNet copies it.
Result<> WritePictureFile(const std::string& path, const TPointArray& elements) {
  if (elements.size() > MaxPictureElements) return CannotWrite(path, EOVERFLOW);
  const std::vector<uint8_t> bytes = EncodePicture(elements);
  return ReplaceFiles({{path, bytes}});
}

Result<> WriteNetAndPicture(const std::string& netPath, const NetStructure& net, const std::string& picturePath,
                            const TPointArray& elements, const zandorim::ReplaceCalls& calls) {
  if (elements.size() > MaxPictureElements) return CannotWrite(picturePath, EOVERFLOW);
  const zandorim::PairBytes pair = zandorim::EncodePair(net, elements);
  const FileContents files[] = {{netPath, pair.Net}, {picturePath, pair.Picture}};
  return zandorim::ReplaceFilesWith(files, calls);
}

PairBytes EncodePair(const NetStructure& net, const TPointArray& elements) {
  PairBytes pair{FormatNetText(net), EncodePicture(elements)};
  // Computed before either append, since the stamp covers both contents without their stamps.
  const std::string stamp = PairStampFor(pair.Net, pair.Picture);
  pair.Net += stamp;
  pair.Picture.insert(pair.Picture.end(), stamp.begin(), stamp.end());
  return pair;
}

Result<> WritePictureOfNet(const std::string& netPath, const std::string& picturePath, const TPointArray& elements) {
  if (elements.size() > MaxPictureElements) return CannotWrite(picturePath, EOVERFLOW);
  std::vector<uint8_t> bytes = EncodePicture(elements);
  std::string netBytes;
  // A NET file that cannot be read does not stop the writing: the picture then goes out without a
  // stamp.
  if (ReadWholeFile(netPath, netBytes)) {
    const std::optional<std::string> stamp = PairStampOf(netBytes);
    if (stamp) bytes.insert(bytes.end(), stamp->begin(), stamp->end());
  }
  return ReplaceFiles({{picturePath, bytes}});
}

}  // namespace zandorim
