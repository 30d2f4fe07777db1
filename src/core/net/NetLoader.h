#pragma once
// NetLoader reads a net as Open does: it tests that the picture file can be opened, reads
// the NET file, then the picture file. It shows no message; LoadResultMessage gives the
// text and caption that Open shows for a failed load.

#include <cstdint>
#include <memory>
#include <string>

#include "base/Result.h"
#include "editor/TPoint.h"
#include "net/NetStructure.h"

enum class LoadResult : int16_t { Loaded = 0, NotANetFile = 1, NoPicture = 2, BadPicture = 3 };

// The net and its picture when Result is Loaded; both null otherwise, so that a failed
// load leaves nothing half-built behind. Open shows the message of Result; Detail says what
// exactly failed, naming the file, for whoever wants more (the command-line tool).
struct LoadedNet {
  LoadResult Result = LoadResult::NotANetFile;
  Failure Detail;
  std::unique_ptr<NetStructure> Net;
  std::unique_ptr<TPointArray> Elements;
};

LoadedNet NetLoader(const std::string& netFileName);

struct LoadMessage {
  const char* Text;
  const char* Caption;
};
// The message of a failed load; every value other than 1 and 2 counts as 3.
LoadMessage LoadResultMessage(LoadResult result);
