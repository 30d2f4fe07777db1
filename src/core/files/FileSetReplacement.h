#pragma once
// How ReplaceFiles replaces several files as one (a NET file and its picture):
//
//  1. It takes the folder lock of every folder it writes into (FolderLock), so that two
//     programs replacing the same files take turns instead of mixing them.
//  2. It writes and flushes every temporary file.
//  3. It refuses the whole replacement, before anything is renamed, when an old file is
//     immutable or append-only, and makes a hidden hard link to every other old file. A file
//     system without hard links (FAT) keeps no link: its files are replaced as a single file
//     always is, one rename each, without a way back should a later rename fail.
//  4. It renames the temporary files over the old ones, in order. When a rename fails, the
//     files renamed before it get their old contents back from the links (and files that
//     were new are removed), so that the set is old as a whole.
//  5. It removes the links and gives the lock up.
//
// A process that dies between two renames leaves a set of which only some are new; for the
// NET file and its picture, the stamp they share (editor/PairStamp.h) lets the loader see it.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "files/SafeFile.h"

namespace zandorim {

// The calls a replacement makes on the file system where tests put a failure or an end of the
// process: each empty one is the system's own call, with the same arguments and answer.
struct ReplaceCalls {
  std::function<int(const char* from, const char* to)> Rename;
  std::function<int(const char* from, const char* to)> Link;
};

// ReplaceFiles with the given calls.
Result<> ReplaceFilesWith(std::span<const FileContents> files, const ReplaceCalls& calls);

// The exclusive advisory lock on folders that writers of whole files take while they replace
// them, held from Acquire until the object goes. It waits for another holder (replacing files
// is short) and gives up with InUse after MostWait.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Locks the folders of the paths, each once, in one order for all writers. A folder that
  // cannot be opened for reading is not locked (the files are then replaced without it).
  Result<> Acquire(std::span<const std::string> paths);
  void Release();

  static constexpr int MostWaitSeconds = 30;

 private:
  std::vector<int> descriptors_;
};

}  // namespace zandorim
