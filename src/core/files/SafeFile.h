#pragma once
// SafeFile: the one way the program writes a file.
//
// Whole files (NET files, pictures, PNML, exports) are replaced with ReplaceFiles: each file
// is written to a temporary file in its own folder, flushed to the disk, and only when every
// file of the call is written are they renamed over the old ones, under the folders' lock
// (files/FileSetReplacement.h says how). A failure (a full disk, a file-size limit, an old
// file that cannot be replaced, a failed rename) leaves every old file as it was and no
// temporary file behind:
//
//   const Result<> written = ReplaceFiles({{netFile, netText}, {pictureFile, pictureBytes}});
//   if (!written) complain(written.Error().Message);
//
// A command checks its outputs before doing its work, so that a refusal comes at once:
//
//   if (const Result<> checked = CheckOutputs({netFile, pictureFile}, {pnmlFile}); !checked) ...
//
// The work files of a build grow level by level and are written in place: OpenWorkFile opens
// one, and WorkFileLock is the exclusive advisory lock a build holds on its GraphFile, so that
// a second build of the same net is refused while the first runs.
//
// Everywhere a path whose last component is a symbolic link is refused (it is never written
// through), and so is anything that is no regular file (a folder, a pipe, a device, a socket),
// at once and without waiting on it.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Result.h"

namespace zandorim {

// Every call says how it ended as a Result: a failure names the file and the cause in its
// message, and its code is CannotOpen for an input that cannot be read, InUse for work files
// another build holds, and WriteFailed for every other output that is refused or cannot be
// written; Detail is the errno where there is one. These make the same failures for readers
// and writers of their own:
Failure CannotRead(const std::string& path, int error);   // "cannot read PATH: cause"
Failure NotARegularInput(const std::string& path);        // "PATH is not a regular file"
Failure CannotWrite(const std::string& path, int error);  // "cannot write PATH: cause"

// The bytes of one file to write. Bytes must stay valid until the call returns.
struct FileContents {
  std::string Path;
  std::string_view Bytes;

  FileContents(std::string path, std::string_view bytes) : Path(std::move(path)), Bytes(bytes) {}
  FileContents(std::string path, const std::vector<uint8_t>& bytes)
      : Path(std::move(path)), Bytes(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}
};

// Writes every file, then replaces them all; on failure none is changed. A file that exists
// keeps its permission bits.
Result<> ReplaceFiles(std::span<const FileContents> files);
Result<> ReplaceFiles(std::initializer_list<FileContents> files);
Result<> ReplaceFile(const std::string& path, std::string_view bytes);

// A file being written through a temporary file, for writers that produce their bytes bit by
// bit: Open, Write as often as needed, Commit. Without Commit the temporary file is removed
// and the old file stays. ReplaceFiles is made of these.
class AtomicFile {
 public:
  AtomicFile() = default;
  // Flushes the temporary file to the disk with the given call instead of fsync (same
  // arguments and answer); tests give one that fails.
  explicit AtomicFile(std::function<int(int fd)> syncToDisk) : syncToDisk_(std::move(syncToDisk)) {}
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&& other) noexcept;

  // Checks the path (CheckOutput) and creates the temporary file beside it.
  Result<> Open(const std::string& path);
  // A failed write is kept and reported by Finish.
  void Write(std::string_view bytes);
  // Flushes the temporary file to the disk and closes it: after this only the rename is left.
  Result<> Finish();
  // Finish (when not done yet), then renames the temporary file over the path.
  Result<> Commit();
  // The same, renaming with the given call instead of rename (same arguments and answer).
  Result<> Commit(const std::function<int(const char* from, const char* to)>& renameFile);

 private:
  void Discard();

  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  int error_ = 0;
  bool finished_ = false;
  std::function<int(int fd)> syncToDisk_;  // empty: fsync
};

// Whether the program may write the path: refused when it is a symbolic link or exists as
// anything but a regular file. Nothing is opened.
Result<> CheckOutput(const std::string& path);
// CheckOutput for every output, and refused when an output is the same file as an input (by
// the files' identities, whatever their names), or when two outputs are one file.
Result<> CheckOutputs(std::span<const std::string> outputs, std::span<const std::string> inputs);
Result<> CheckOutputs(std::initializer_list<std::string> outputs, std::initializer_list<std::string> inputs);

// Reads a whole input file. Only a regular file is read (links followed): a folder, a device
// or a pipe is refused at once (NotARegularInput) rather than read without end or waited on.
Result<> ReadWholeFile(const std::string& path, std::string& bytes);

// Whether an input can be opened for reading, found without waiting on a pipe: CannotRead
// with the errno, NotARegularInput, or success.
Result<> CheckInput(const std::string& path);

// Whether the two paths name the same existing file (links followed).
bool SameFile(const std::string& a, const std::string& b);

// Opens a work file for reading and writing, creating it when it is missing and changing
// nothing in it; refuses links and all that is no regular file. On success fd is the open
// descriptor, which the caller closes.
Result<> OpenWorkFile(const std::string& path, int& fd);

// The room on a file system, in bytes: what an unprivileged writer may still use, and the
// whole size.
struct DiskSpace {
  uint64_t Free = 0;
  uint64_t Total = 0;
};
// The file system of the open file; both 0 when it cannot be asked.
DiskSpace DiskSpaceOf(int fd);

// The exclusive advisory lock on a work file, held from Acquire until the object goes. Only
// one build of a net holds it at a time, in this process or any other. The descriptor stays
// open while the lock is held; writers may use it (or a dup of it).
class WorkFileLock {
 public:
  WorkFileLock() = default;
  ~WorkFileLock();
  WorkFileLock(const WorkFileLock&) = delete;
  WorkFileLock& operator=(const WorkFileLock&) = delete;

  // Opens the file (OpenWorkFile) and takes the lock without waiting: InUse when another
  // holder has it.
  Result<> Acquire(const std::string& path);
  void Release();
  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace zandorim
