#include "files/FileSetReplacement.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace zandorim {

namespace {

std::string FolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::weakly_canonical(folder.empty() ? "." : folder, error);
  return error ? folder.string() : absolute.string();
}

// Takes the lock of an open folder, waiting for another holder up to MostWaitSeconds.
Result<> LockWaiting(int fd, const std::string& folder) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(FolderLock::MostWaitSeconds);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return {};  // a file system without locks: written as before
    if (std::chrono::steady_clock::now() > until)
      return Failed(ResultCode::InUse, "files in " + folder + " are being replaced by another program");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return {};
}

// A hidden name beside the file for the link to its old contents.
std::string OldName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path p(path);
  return (p.parent_path() / ("." + p.filename().string() + ".old" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter++)))
      .string();
}

// The links to the old files of a replacement: empty where the file was new, or where the file
// system makes no links.
struct OldFiles {
  std::vector<std::string> Links;
  std::vector<bool> Existed;

  ~OldFiles() {
    for (const std::string& link : Links)
      if (!link.empty()) ::unlink(link.c_str());
  }
};

// Whether the file's flags forbid replacing it (immutable, append-only); a file system without
// such flags has none.
bool ForbidsReplacing(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  const bool forbidden = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL));
  ::close(fd);
  return forbidden;
}

// A hidden link to the file's old contents, or empty where the file system cannot make one.
std::string LinkToOldFile(const std::string& path, const ReplaceCalls& calls) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string link = OldName(path);
    const int linked = calls.Link ? calls.Link(path.c_str(), link.c_str()) : ::link(path.c_str(), link.c_str());
    if (linked == 0) return link;
    if (errno != EEXIST) break;
  }
  return {};
}

// Links each existing file under a hidden name; refused (nothing renamed yet) when one of them
// cannot be replaced.
Result<> KeepOldFiles(std::span<const FileContents> files, const ReplaceCalls& calls, OldFiles& old) {
  for (const FileContents& file : files) {
    struct stat info {};
    const bool exists = ::lstat(file.Path.c_str(), &info) == 0;
    if (exists && ForbidsReplacing(file.Path)) {
      Failure failure = CannotWrite(file.Path, EPERM);
      failure.Message += "; it cannot be replaced, and nothing was changed";
      return failure;
    }
    old.Links.push_back(exists ? LinkToOldFile(file.Path, calls) : std::string());
    old.Existed.push_back(exists);
  }
  return {};
}

// Gives the first count files back their old contents (or removes them where they were new).
void RestoreOldFiles(std::span<const FileContents> files, OldFiles& old, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // A file kept without a link was replaced without a way back.
    if (!old.Existed[i]) {
      ::unlink(files[i].Path.c_str());
    } else if (!old.Links[i].empty() && ::rename(old.Links[i].c_str(), files[i].Path.c_str()) == 0) {
      old.Links[i].clear();
    }
  }
}

}  // namespace

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
  for (const int fd : descriptors_) ::close(fd);  // closing gives the lock up
  descriptors_.clear();
}

Result<> FolderLock::Acquire(std::span<const std::string> paths) {
  Release();
  std::vector<std::string> folders;
  for (const std::string& path : paths) folders.push_back(FolderOf(path));
  std::sort(folders.begin(), folders.end());  // one order for every writer: no deadlock
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  for (const std::string& folder : folders) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    descriptors_.push_back(fd);
    if (Result<> locked = LockWaiting(fd, folder); !locked) {
      Release();
      return locked;
    }
  }
  return {};
}

Result<> ReplaceFilesWith(std::span<const FileContents> files, const ReplaceCalls& calls) {
  std::vector<std::string> paths;
  for (const FileContents& f : files) paths.push_back(f.Path);
  if (Result<> checked = CheckOutputs(paths, {}); !checked) return checked;
  FolderLock lock;
  if (Result<> locked = lock.Acquire(paths); !locked) return locked;
  std::vector<AtomicFile> written(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    if (Result<> opened = written[i].Open(files[i].Path); !opened) return opened;
    written[i].Write(files[i].Bytes);
    if (Result<> finished = written[i].Finish(); !finished) return finished;
  }
  OldFiles old;
  if (Result<> kept = KeepOldFiles(files, calls, old); !kept) return kept;
  std::function<int(const char*, const char*)> renameFile = calls.Rename;
  if (!renameFile) renameFile = [](const char* from, const char* to) { return ::rename(from, to); };
  for (size_t i = 0; i < written.size(); ++i) {
    if (Result<> committed = written[i].Commit(renameFile); !committed) {
      RestoreOldFiles(files, old, i);
      return committed;
    }
  }
  return {};
}

}  // namespace zandorim
