#pragma once
// NetLoader reads a net as Open does: it tests that the picture file can be opened, reads
// the NET file, then the picture file, and refuses a pair whose files were not written
// together (editor/PairStamp.h). It shows no message; LoadResultMessage gives the
// text and caption that Open shows for a failed load. A net and its picture are loaded as a
// pair, so the loader stands beside the picture file, above the net.

#include <cstdint>
#include <memory>
#include <string>

#include "base/Result.h"
#include "editor/TPoint.h"
#include "net/NetStructure.h"

namespace zandorim {

enum class LoadResult : int16_t { Loaded = 0, NotANetFile = 1, NoPicture = 2, BadPicture = 3 };

struct LoadedNet {
  std::unique_ptr<NetStructure> Net;
  std::unique_ptr<TPointArray> Elements;
};

// The net and its picture, or the failure of the file that failed, so that a failed load
// leaves nothing half-built behind. Open shows the message of the failure's LoadResult
// (LoadResultOf); the failure itself says what exactly failed, naming the file, for whoever
// wants more (the command-line tool).
Result<LoadedNet> NetLoader(const std::string& netFileName);
// Loaded, or the LoadResult of the failure (kept in its Detail).
LoadResult LoadResultOf(const Result<LoadedNet>& loaded);

struct LoadMessage {
  const char* Text;
  const char* Caption;
};
// The message of a failed load; every value other than 1 and 2 counts as 3.
LoadMessage LoadResultMessage(LoadResult result);

}  // namespace zandorim
