/*
 * Loads a net and its picture as a pair, stopping at the first step that fails. The picture is
 * probed before the net is read, so when both are bad the missing picture is the one reported.
 * Each failure pairs a result code with the detail of the step that failed.
 */
#include "net/NetLoader.h"

#include <cerrno>
#include <cstring>

#include "editor/PictureFile.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"

LoadedNet NetLoader(const std::string& netFileName) {
  LoadedNet loaded;
  const std::string pictureName = PictureFileName(netFileName);
  const auto fail = [&](LoadResult result, Failure detail) {
    loaded.Result = result;
    loaded.Detail = std::move(detail);
    return std::move(loaded);
  };
  if (!CanOpenForReading(pictureName))
    return fail(LoadResult::NoPicture,
                Failed(ResultCode::CannotOpen, "cannot open " + pictureName + ": " + std::strerror(errno)));
  Result<std::unique_ptr<NetStructure>> net = ReadNetFile(netFileName);
  if (!net) return fail(LoadResult::NotANetFile, std::move(net).Error());
  Result<TPointArray> picture = ReadPictureFile(pictureName);
  if (!picture) return fail(LoadResult::BadPicture, std::move(picture).Error());
  // The net stays in a local until the picture has been read too, so a bad picture releases it and
  // the caller gets neither.
  loaded.Result = LoadResult::Loaded;
  loaded.Net = std::move(net).Value();
  loaded.Elements = std::make_unique<TPointArray>(std::move(picture).Value());
  return loaded;
}

LoadMessage LoadResultMessage(LoadResult result) {
  switch (result) {
    case LoadResult::NotANetFile: return {"Invalid file format", "Read Error"};
    case LoadResult::NoPicture: return {"Image file not found", "Error"};
    default: return {"Image file bad", "Read Error"};
  }
}
