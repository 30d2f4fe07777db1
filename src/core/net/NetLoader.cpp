#include "net/NetLoader.h"

#include <cstdio>
#include <filesystem>

#include "editor/PictureFile.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"

namespace {

bool CanOpenForReading(const std::string& path) {
  // Something that is there but is no regular file counts as present without being opened
  // (opening a pipe waits for a writer); reading it then fails.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return true;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

LoadedNet NetLoader(const std::string& netFileName) {
  LoadedNet loaded;
  const std::string pictureName = PictureFileName(netFileName);
  if (!CanOpenForReading(pictureName)) {
    loaded.Result = LoadResult::NoPicture;
    return loaded;
  }
  std::unique_ptr<NetStructure> net = ReadNetFile(netFileName);
  if (!net) {
    loaded.Result = LoadResult::NotANetFile;
    return loaded;
  }
  std::optional<TPointArray> picture = ReadPictureFile(pictureName);
  if (!picture) {
    loaded.Result = LoadResult::BadPicture;
    return loaded;
  }
  loaded.Result = LoadResult::Loaded;
  loaded.Net = std::move(net);
  loaded.Elements = std::make_unique<TPointArray>(std::move(*picture));
  return loaded;
}

LoadMessage LoadResultMessage(LoadResult result) {
  switch (result) {
    case LoadResult::NotANetFile: return {"Invalid file format", "Read Error"};
    case LoadResult::NoPicture: return {"Image file not found", "Error"};
    default: return {"Image file bad", "Read Error"};
  }
}
