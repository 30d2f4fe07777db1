#include "files/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

// The kind of what the path names, without following a final link.
FileResult CheckKind(const std::string& path, struct stat& info, bool& exists) {
  exists = false;
  if (::lstat(path.c_str(), &info) != 0) return {};  // missing (or unreachable: opening says why)
  exists = true;
  if (S_ISLNK(info.st_mode)) return {FileStatus::IsALink, path};
  if (!S_ISREG(info.st_mode)) return {FileStatus::NotARegularFile, path};
  return {};
}

// Opens with O_NOFOLLOW and O_NONBLOCK, so that neither a link nor a pipe that appeared since
// the check is used (or waited on), and makes sure a regular file was opened.
FileResult OpenRegular(const std::string& path, int flags, int& fd) {
  fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == ELOOP) return {FileStatus::IsALink, path};
    return {FileStatus::CannotOpen, path, errno};
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    fd = -1;
    return {FileStatus::NotARegularFile, path};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return {};
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      return false;
    }
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

// A name in the folder of path that nobody uses: ".NAME.XXXXXX", hidden beside the file.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937_64 random(std::random_device{}() ^ (uint64_t(::getpid()) << 32));
  const std::filesystem::path p(path);
  const std::string suffix = std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                             std::to_string(random() % 1000000);
  return (p.parent_path() / ("." + p.filename().string() + ".tmp" + suffix)).string();
}

void SyncFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // a file system that cannot sync a folder still renamed the file
  ::close(fd);
}

// What identifies a file: its device and inode when it exists, else where it would be.
struct Identity {
  bool Exists = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  std::string Where;

  bool operator==(const Identity& o) const {
    if (Exists != o.Exists) return false;
    return Exists ? Device == o.Device && Inode == o.Inode : Where == o.Where;
  }
};

Identity IdentityOf(const std::string& path, bool followLink) {
  Identity id;
  struct stat info {};
  if ((followLink ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) == 0) {
    id.Exists = true;
    id.Device = info.st_dev;
    id.Inode = info.st_ino;
    return id;
  }
  std::error_code error;
  const std::filesystem::path p = std::filesystem::absolute(path, error);
  id.Where = (std::filesystem::weakly_canonical(p.parent_path(), error) / p.filename()).string();
  return id;
}

}  // namespace

std::string FileResult::Message() const {
  const std::string cause = Error != 0 ? std::string(": ") + std::strerror(Error) : std::string();
  switch (Status) {
    case FileStatus::Done: return {};
    case FileStatus::IsALink: return Path + " is a symbolic link; files are not written through links";
    case FileStatus::NotARegularFile: return Path + " is not a regular file";
    case FileStatus::IsAnInput:
      return Path + (Path == Other ? " is an input" : " is the same file as the input " + Other) +
             "; it is not overwritten";
    case FileStatus::SameOutputs: return Path + " and " + Other + " would be the same file";
    case FileStatus::InUse: return Path + " is in use by another build of the same net";
    case FileStatus::CannotOpen: return "cannot create " + Path + cause;
    case FileStatus::CannotRead: return "cannot read " + Path + cause;
    case FileStatus::WriteFailed: return "cannot write " + Path + cause;
  }
  return {};
}

FileResult CheckOutput(const std::string& path) {
  struct stat info {};
  bool exists = false;
  return CheckKind(path, info, exists);
}

FileResult CheckOutputs(std::span<const std::string> outputs, std::span<const std::string> inputs) {
  for (size_t i = 0; i < outputs.size(); ++i) {
    if (FileResult checked = CheckOutput(outputs[i]); !checked) return checked;
    const Identity output = IdentityOf(outputs[i], false);
    for (const std::string& input : inputs) {
      if (output.Exists && output == IdentityOf(input, true)) {
        return {FileStatus::IsAnInput, outputs[i], 0, input};
      }
    }
    for (size_t j = 0; j < i; ++j) {
      if (output == IdentityOf(outputs[j], false)) return {FileStatus::SameOutputs, outputs[j], 0, outputs[i]};
    }
  }
  return {};
}

FileResult CheckOutputs(std::initializer_list<std::string> outputs, std::initializer_list<std::string> inputs) {
  return CheckOutputs(std::span<const std::string>(outputs.begin(), outputs.size()),
                      std::span<const std::string>(inputs.begin(), inputs.size()));
}

namespace {

// Opens an input without waiting on a pipe; fd is left open only for a regular file.
FileResult OpenInput(const std::string& path, int& fd, struct stat& info) {
  fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {FileStatus::CannotRead, path, errno};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    fd = -1;
    return {FileStatus::NotARegularFile, path};
  }
  return {};
}

}  // namespace

FileResult CheckInput(const std::string& path) {
  int fd = -1;
  struct stat info {};
  FileResult opened = OpenInput(path, fd, info);
  if (fd >= 0) ::close(fd);
  return opened;
}

FileResult ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  int fd = -1;
  struct stat info {};
  if (FileResult opened = OpenInput(path, fd, info); !opened) return opened;
  bytes.reserve(size_t(info.st_size));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return {FileStatus::CannotRead, path, error};
    }
    if (n == 0) break;
    bytes.append(chunk, size_t(n));
  }
  ::close(fd);
  return {};
}

bool SameFile(const std::string& a, const std::string& b) {
  const Identity ia = IdentityOf(a, true);
  return ia.Exists && ia == IdentityOf(b, true);
}

AtomicFile::~AtomicFile() { Discard(); }

AtomicFile::AtomicFile(AtomicFile&& other) noexcept { *this = std::move(other); }

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
  if (this != &other) {
    Discard();
    path_ = std::move(other.path_);
    temporary_ = std::move(other.temporary_);
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
    finished_ = other.finished_;
    syncToDisk_ = std::move(other.syncToDisk_);
    other.temporary_.clear();
  }
  return *this;
}

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

FileResult AtomicFile::Open(const std::string& path) {
  Discard();
  path_ = path;
  error_ = 0;
  finished_ = false;
  struct stat old {};
  bool exists = false;
  if (FileResult checked = CheckKind(path, old, exists); !checked) return checked;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName(path);
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temporary_ = name;
      if (exists) ::fchmod(fd_, old.st_mode & 07777);
      return {};
    }
    if (errno != EEXIST) break;
  }
  return {FileStatus::CannotOpen, path, errno};
}

void AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0 || error_ != 0) return;
  WriteAll(fd_, bytes, error_);
}

FileResult AtomicFile::Finish() {
  if (finished_) return {};
  if (fd_ < 0) return {FileStatus::CannotOpen, path_, error_};
  if (error_ == 0 && (syncToDisk_ ? syncToDisk_(fd_) : ::fsync(fd_)) != 0) error_ = errno;
  if (::close(fd_) != 0 && error_ == 0) error_ = errno;
  fd_ = -1;
  if (error_ != 0) {
    Discard();
    return {FileStatus::WriteFailed, path_, error_};
  }
  finished_ = true;
  return {};
}

FileResult AtomicFile::Commit() {
  if (FileResult finished = Finish(); !finished) return finished;
  // A link or a folder put in the file's place meanwhile is not replaced.
  if (FileResult checked = CheckOutput(path_); !checked) {
    Discard();
    return checked;
  }
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    Discard();
    return {FileStatus::WriteFailed, path_, error};
  }
  temporary_.clear();
  SyncFolderOf(path_);
  return {};
}

FileResult ReplaceFiles(std::span<const FileContents> files) {
  std::vector<std::string> paths;
  for (const FileContents& f : files) paths.push_back(f.Path);
  if (FileResult checked = CheckOutputs(paths, {}); !checked) return checked;
  std::vector<AtomicFile> written(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    if (FileResult opened = written[i].Open(files[i].Path); !opened) return opened;
    written[i].Write(files[i].Bytes);
    if (FileResult finished = written[i].Finish(); !finished) return finished;
  }
  for (AtomicFile& file : written) {
    if (FileResult committed = file.Commit(); !committed) return committed;
  }
  return {};
}

FileResult ReplaceFiles(std::initializer_list<FileContents> files) {
  return ReplaceFiles(std::span<const FileContents>(files.begin(), files.size()));
}

FileResult ReplaceFile(const std::string& path, std::string_view bytes) { return ReplaceFiles({{path, bytes}}); }

FileResult OpenWorkFile(const std::string& path, int& fd) {
  fd = -1;
  if (FileResult checked = CheckOutput(path); !checked) return checked;
  return OpenRegular(path, O_RDWR | O_CREAT, fd);
}

DiskSpace DiskSpaceOf(int fd) {
  struct statvfs info {};
  if (::fstatvfs(fd, &info) != 0) return {};
  return {uint64_t(info.f_bavail) * info.f_frsize, uint64_t(info.f_blocks) * info.f_frsize};
}

WorkFileLock::~WorkFileLock() { Release(); }

void WorkFileLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor of the file gives the lock up
  fd_ = -1;
}

FileResult WorkFileLock::Acquire(const std::string& path) {
  Release();
  int fd = -1;
  if (FileResult opened = OpenWorkFile(path, fd); !opened) return opened;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return {FileStatus::InUse, path};
    return {FileStatus::CannotOpen, path, error};
  }
  fd_ = fd;
  return {};
}
