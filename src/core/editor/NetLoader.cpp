/*
 * Loads a net and its picture as one unit, stopping at the first step that fails. Each failure
 * leaves through LoadFailed, which stores a LoadResult in the failure's Detail; LoadResultOf reads
 * it back and LoadResultMessage turns it into text. The stamp comparison comes last, because the
 * end of the picture's elements is known only after parsing.
 */
#include "editor/NetLoader.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <string_view>

#include "editor/PairStamp.h"
#include "editor/PictureFile.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"

namespace zandorim {

namespace {

Failure LoadFailed(LoadResult result, Failure failure) {
  failure.Detail = int(result);
  return failure;
}

// The bytes after a picture's ']'.
std::string_view PictureTail(const std::vector<uint8_t>& bytes, size_t elements) {
  const size_t end = std::min(bytes.size(), PictureRecordSize(elements));
  return {reinterpret_cast<const char*>(bytes.data()) + end, bytes.size() - end};
}

Failure NotWrittenTogether(const std::string& netFile, const std::string& pictureFile) {
  return Failed(ResultCode::Damaged, pictureFile + " and " + netFile +
                                         " were not written together (their stamps differ): one of them was "
                                         "replaced without the other");
}

}  // namespace

Result<LoadedNet> NetLoader(const std::string& netFileName) {
  const std::string pictureName = PictureFileName(netFileName);
  // Tested before the NET file is read, so when both files are missing the result is NoPicture,
  // not NotANetFile.
  if (!CanOpenForReading(pictureName))
    return LoadFailed(LoadResult::NoPicture,
                      Failed(ResultCode::CannotOpen, "cannot open " + pictureName + ": " + std::strerror(errno)));
  // Kept after parsing, since the stamp at its end is compared below.
  std::string netBytes;
  if (Result<> read = ReadWholeFile(netFileName, netBytes); !read)
    return LoadFailed(LoadResult::NotANetFile, std::move(read).Error());
  Result<std::unique_ptr<NetStructure>> net = ParseNetText(netBytes);
  if (!net) return LoadFailed(LoadResult::NotANetFile, std::move(net).Error());
  Result<std::vector<uint8_t>> pictureBytes = ReadPictureBytes(pictureName);
  if (!pictureBytes) return LoadFailed(LoadResult::BadPicture, std::move(pictureBytes).Error());
  Result<TPointArray> picture = ParsePicture(*pictureBytes);
  if (!picture) return LoadFailed(LoadResult::BadPicture, std::move(picture).Error());
  // Two files without a stamp count as a pair; a stamp in only one of them is refused.
  if (!zandorim::WrittenTogether(netBytes, PictureTail(*pictureBytes, picture->size())))
    return LoadFailed(LoadResult::BadPicture, NotWrittenTogether(netFileName, pictureName));
  return LoadedNet{std::move(net).Value(), std::make_unique<TPointArray>(std::move(picture).Value())};
}

// The cast holds because NetLoader sets Detail on every failure it returns.
LoadResult LoadResultOf(const Result<LoadedNet>& loaded) {
  return loaded ? LoadResult::Loaded : static_cast<LoadResult>(loaded.Error().Detail);
}

LoadMessage LoadResultMessage(LoadResult result) {
  switch (result) {
    case LoadResult::NotANetFile: return {"Invalid file format", "Read Error"};
    case LoadResult::NoPicture: return {"Image file not found", "Error"};
    default: return {"Image file bad", "Read Error"};
  }
}

}  // namespace zandorim
