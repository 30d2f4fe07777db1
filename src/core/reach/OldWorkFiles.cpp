/*
 * Measures and empties a graph file and its link file ahead of a new build, and asks for the disk
 * space of a folder. EmptyWorkFiles checks the paths, takes the lock on the graph file, opens the
 * link file and only then cuts, so a failure to open either comes before any cut.
 */
#include "reach/OldWorkFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace zandorim {

namespace {

uint64_t RegularFileBytes(const std::string& path) {
  struct stat file {};
  // lstat does not follow a symbolic link, so a link fails the regular-file test and counts as 0
  // bytes.
  if (::lstat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return 0;
  return uint64_t(file.st_size);
}

bool Exists(const std::string& path) {
  struct stat file {};
  return ::lstat(path.c_str(), &file) == 0;
}

Result<> CutToNothing(int fd, const std::string& path) {
  if (::ftruncate(fd, 0) != 0) return CannotWrite(path, errno);
  return {};
}

}  // namespace

uint64_t WorkFilesBytes(const std::string& graphFile, const std::string& linkFile) {
  return RegularFileBytes(graphFile) + RegularFileBytes(linkFile);
}

Result<> EmptyWorkFiles(const std::string& graphFile, const std::string& linkFile, const std::string& netFile) {
  const std::string outputs[] = {graphFile, linkFile};
  std::vector<std::string> inputs;
  if (!netFile.empty()) inputs.push_back(netFile);
  if (Result<> checked = CheckOutputs(outputs, inputs); !checked) return checked;
  if (!Exists(graphFile)) return {};  // no graph: the build makes its files itself
  // Both are opened before either is cut, as the build opens them.
  WorkFileLock lock;
  if (Result<> locked = lock.Acquire(graphFile); !locked) return locked;
  int linkFd = -1;
  if (Exists(linkFile))
    if (Result<> opened = OpenWorkFile(linkFile, linkFd); !opened) return opened;
  Result<> cut = CutToNothing(lock.Descriptor(), graphFile);
  // The link file is cut only once the graph file was, so the first error is the one returned.
  if (cut && linkFd >= 0) cut = CutToNothing(linkFd, linkFile);
  if (linkFd >= 0) ::close(linkFd);
  return cut;
}

DiskSpace DiskSpaceOfFolder(const std::string& file) {
  std::filesystem::path folder = std::filesystem::path(file).parent_path();
  // A bare file name has an empty parent path, which open would reject; it means the current
  // folder.
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  const DiskSpace space = DiskSpaceOf(fd);
  ::close(fd);
  return space;
}

}  // namespace zandorim
