#include "net/NetLoader.h"

#include "editor/PictureFile.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"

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
