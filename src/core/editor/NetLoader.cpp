#include "editor/NetLoader.h"

#include <cerrno>
#include <cstring>

#include "editor/PictureFile.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"

namespace zandorim {

namespace {

Failure LoadFailed(LoadResult result, Failure failure) {
  failure.Detail = int(result);
  return failure;
}

}  // namespace

Result<LoadedNet> NetLoader(const std::string& netFileName) {
  const std::string pictureName = PictureFileName(netFileName);
  if (!CanOpenForReading(pictureName))
    return LoadFailed(LoadResult::NoPicture,
                      Failed(ResultCode::CannotOpen, "cannot open " + pictureName + ": " + std::strerror(errno)));
  Result<std::unique_ptr<NetStructure>> net = ReadNetFile(netFileName);
  if (!net) return LoadFailed(LoadResult::NotANetFile, std::move(net).Error());
  Result<TPointArray> picture = ReadPictureFile(pictureName);
  if (!picture) return LoadFailed(LoadResult::BadPicture, std::move(picture).Error());
  return LoadedNet{std::move(net).Value(), std::make_unique<TPointArray>(std::move(picture).Value())};
}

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
