/*
 * Checks, reads and replaces whole files, and opens and locks work files that are changed in
 * place. A replacement is written to a hidden temporary file in the same folder by AtomicFile, in
 * the order Open, Write, Finish, Commit, and takes the real name only by the final rename.
 * ReplaceFile and ReplaceFiles hand their work to ReplaceFilesWith, which drives several
 * AtomicFiles under a folder lock. Outputs that are symbolic links or not regular files are
 * refused, while inputs may be reached through links. Failures come back as results that name the
 * path and, for system errors, keep the errno.
 */
#include "files/SafeFile.h"

#include "files/FileSetReplacement.h"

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

namespace zandorim {

namespace {

// A failure of the operating system's, with its errno kept and said as the cause.
Failure SystemFailure(ResultCode code, const std::string& what, int error) {
  // An error of 0 means that no system cause is known, and the message then ends after what.
  Failure failure = Failed(code, error != 0 ? what + ": " + std::strerror(error) : what);
  failure.Detail = error;
  return failure;
}

Failure IsALink(const std::string& path) {
  return Failed(ResultCode::WriteFailed, path + " is a symbolic link; files are not written through links");
}
Failure NotARegularOutput(const std::string& path) {
  return Failed(ResultCode::WriteFailed, path + " is not a regular file");
}
Failure CannotCreate(const std::string& path, int error) {
  return SystemFailure(ResultCode::WriteFailed, "cannot create " + path, error);
}
Failure IsAnInput(const std::string& output, const std::string& input) {
  return Failed(ResultCode::WriteFailed,
                output + (output == input ? " is an input" : " is the same file as the input " + input) +
                    "; it is not overwritten");
}
Failure SameOutputs(const std::string& first, const std::string& second) {
  return Failed(ResultCode::WriteFailed, first + " and " + second + " would be the same file");
}

}  // namespace

Failure CannotRead(const std::string& path, int error) {
  return SystemFailure(ResultCode::CannotOpen, "cannot read " + path, error);
}
Failure NotARegularInput(const std::string& path) {
  return Failed(ResultCode::CannotOpen, path + " is not a regular file");
}
Failure CannotWrite(const std::string& path, int error) {
  return SystemFailure(ResultCode::WriteFailed, "cannot write " + path, error);
}

namespace {

// The kind of what the path names, without following a final link.
Result<> CheckKind(const std::string& path, struct stat& info, bool& exists) {
  exists = false;
  // Any lstat failure counts as success with exists false, so a caller must still handle the
  // failure of its own open.
  if (::lstat(path.c_str(), &info) != 0) return {};  // missing (or unreachable: opening says why)
  exists = true;
  if (S_ISLNK(info.st_mode)) return IsALink(path);
  if (!S_ISREG(info.st_mode)) return NotARegularOutput(path);
  return {};
}

// Opens with O_NOFOLLOW and O_NONBLOCK, so that neither a link nor a pipe that appeared since
// the check is used (or waited on), and makes sure a regular file was opened.
Result<> OpenRegular(const std::string& path, int flags, int& fd) {
  fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    // With O_NOFOLLOW, open answers ELOOP when the last part of the path is a link.
    if (errno == ELOOP) return IsALink(path);
    return CannotCreate(path, errno);
  }
  struct stat info {};
  // Asks the descriptor, not the path, so the answer is about the very file that was opened.
  // O_NONBLOCK was needed only for the open and is cleared afterwards.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    fd = -1;
    return NotARegularOutput(path);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return {};
}

// One write may take only part of the bytes: of 100, 60 may go first and the loop sends the other
// 40. A result of 0 is reported as ENOSPC, as trying again could loop forever.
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
  // For "nets/a.net" this gives a name such as "nets/.a.net.tmp812-0-40417": process, counter,
  // random number. Staying in the same folder keeps the later rename within one file system.
  const std::string suffix = std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                             std::to_string(random() % 1000000);
  return (p.parent_path() / ("." + p.filename().string() + ".tmp" + suffix)).string();
}

// Syncing the folder makes the rename itself last through a crash. Failures are ignored because
// the file already has its new contents.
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
    // An existing file never equals a missing one. Two hard links to one file are equal, as they
    // share device and inode.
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
  // Only the folder is resolved, so "x/../new.img" and "new.img" give the same place although
  // neither exists yet.
  id.Where = (std::filesystem::weakly_canonical(p.parent_path(), error) / p.filename()).string();
  return id;
}

}  // namespace

Result<> CheckOutput(const std::string& path) {
  struct stat info {};
  bool exists = false;
  return CheckKind(path, info, exists);
}

Result<> CheckOutputs(std::span<const std::string> outputs, std::span<const std::string> inputs) {
  for (size_t i = 0; i < outputs.size(); ++i) {
    if (Result<> checked = CheckOutput(outputs[i]); !checked) return checked;
    // CheckOutput has just refused links, so the output is looked at without following one; inputs
    // are followed, so that a link to the output is found out.
    const Identity output = IdentityOf(outputs[i], false);
    for (const std::string& input : inputs) {
      // An output that does not exist yet cannot be an input, so only existing ones are compared.
      if (output.Exists && output == IdentityOf(input, true)) {
        return IsAnInput(outputs[i], input);
      }
    }
    // Comparing with the earlier outputs only covers each pair once.
    for (size_t j = 0; j < i; ++j) {
      if (output == IdentityOf(outputs[j], false)) return SameOutputs(outputs[j], outputs[i]);
    }
  }
  return {};
}

Result<> CheckOutputs(std::initializer_list<std::string> outputs, std::initializer_list<std::string> inputs) {
  return CheckOutputs(std::span<const std::string>(outputs.begin(), outputs.size()),
                      std::span<const std::string>(inputs.begin(), inputs.size()));
}

namespace {

// Opens an input without waiting on a pipe; fd is left open only for a regular file.
Result<> OpenInput(const std::string& path, int& fd, struct stat& info) {
  // O_NONBLOCK lets the open of a pipe return at once, so that the check below can refuse it.
  fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return CannotRead(path, errno);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    fd = -1;
    return NotARegularInput(path);
  }
  return {};
}

}  // namespace

Result<> CheckInput(const std::string& path) {
  int fd = -1;
  struct stat info {};
  Result<> opened = OpenInput(path, fd, info);
  // OpenInput leaves fd at -1 when it refuses, so there is something to close only on success.
  if (fd >= 0) ::close(fd);
  return opened;
}

Result<> ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  int fd = -1;
  struct stat info {};
  if (Result<> opened = OpenInput(path, fd, info); !opened) return opened;
  // The size is only a hint for the reservation. The loop reads until read returns 0, so a file
  // that grew meanwhile is still taken to its end.
  bytes.reserve(size_t(info.st_size));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because close may change errno. On this path bytes keeps what was read so
      // far.
      const int error = errno;
      ::close(fd);
      return CannotRead(path, error);
    }
    if (n == 0) break;
    bytes.append(chunk, size_t(n));
  }
  ::close(fd);
  return {};
}

// False when either file is missing, even for two equal paths.
bool SameFile(const std::string& a, const std::string& b) {
  const Identity ia = IdentityOf(a, true);
  return ia.Exists && ia == IdentityOf(b, true);
}

AtomicFile::~AtomicFile() { Discard(); }

AtomicFile::AtomicFile(AtomicFile&& other) noexcept { *this = std::move(other); }

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
  if (this != &other) {
    // The file this object was writing is given up before it takes over the other's.
    Discard();
    path_ = std::move(other.path_);
    temporary_ = std::move(other.temporary_);
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
    finished_ = other.finished_;
    syncToDisk_ = std::move(other.syncToDisk_);
    // A moved-from string may still hold text; without the clear, other's destructor could delete
    // the temporary file that now belongs here.
    other.temporary_.clear();
  }
  return *this;
}

// Leaves path_ and error_ alone, so that callers can still name them in a failure. After a
// successful Commit temporary_ is empty and nothing is deleted.
void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

Result<> AtomicFile::Open(const std::string& path) {
  Discard();
  path_ = path;
  error_ = 0;
  finished_ = false;
  struct stat old {};
  bool exists = false;
  if (Result<> checked = CheckKind(path, old, exists); !checked) return checked;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName(path);
    // O_EXCL makes sure the name is new. Only a name already taken leads to another attempt; other
    // errors end the loop.
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temporary_ = name;
      // The umask may have narrowed the mode at creation, so the old file's permissions are set
      // explicitly: a file of mode 0640 stays 0640.
      if (exists) ::fchmod(fd_, old.st_mode & 07777);
      return {};
    }
    if (errno != EEXIST) break;
  }
  return CannotCreate(path, errno);
}

void AtomicFile::Write(std::string_view bytes) {
  // The first error sticks and later writes do nothing; Finish reports it, so callers need not
  // check each Write.
  if (fd_ < 0 || error_ != 0) return;
  WriteAll(fd_, bytes, error_);
}

Result<> AtomicFile::Finish() {
  // Commit calls Finish again after a caller already has, so a second call must succeed without
  // doing anything.
  if (finished_) return {};
  if (fd_ < 0) return CannotCreate(path_, error_);
  // The data must reach the disk before the rename, or a crash could leave the real name on
  // incomplete contents.
  if (error_ == 0 && (syncToDisk_ ? syncToDisk_(fd_) : ::fsync(fd_)) != 0) error_ = errno;
  // Closes after an earlier error too, but a close failure does not replace the first cause.
  if (::close(fd_) != 0 && error_ == 0) error_ = errno;
  fd_ = -1;
  if (error_ != 0) {
    Discard();
    return CannotWrite(path_, error_);
  }
  finished_ = true;
  return {};
}

Result<> AtomicFile::Commit() {
  return Commit([](const char* from, const char* to) { return ::rename(from, to); });
}

Result<> AtomicFile::Commit(const std::function<int(const char* from, const char* to)>& renameFile) {
  if (Result<> finished = Finish(); !finished) return finished;
  // A link or a folder put in the file's place meanwhile is not replaced.
  if (Result<> checked = CheckOutput(path_); !checked) {
    Discard();
    return checked;
  }
  // The rename swaps the file in one step, so a reader opening the path finds either the old
  // contents or the new.
  if (renameFile(temporary_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    Discard();
    return CannotWrite(path_, error);
  }
  // The temporary name no longer exists; clearing it keeps Discard from deleting it later.
  temporary_.clear();
  SyncFolderOf(path_);
  return {};
}

// Empty calls stand for the system's own rename and link.
Result<> ReplaceFiles(std::span<const FileContents> files) { return zandorim::ReplaceFilesWith(files, {}); }

Result<> ReplaceFiles(std::initializer_list<FileContents> files) {
  return ReplaceFiles(std::span<const FileContents>(files.begin(), files.size()));
}

Result<> ReplaceFile(const std::string& path, std::string_view bytes) { return ReplaceFiles({{path, bytes}}); }

Result<> OpenWorkFile(const std::string& path, int& fd) {
  fd = -1;
  if (Result<> checked = CheckOutput(path); !checked) return checked;
  // There is no O_TRUNC, so an existing work file keeps its contents.
  return OpenRegular(path, O_RDWR | O_CREAT, fd);
}

DiskSpace DiskSpaceOf(int fd) {
  struct statvfs info {};
  if (::fstatvfs(fd, &info) != 0) return {};
  // Free space first, then the total, in bytes: 1000 blocks of 4096 give 4096000. The cast comes
  // before the product so that it is computed in 64 bits.
  return {uint64_t(info.f_bavail) * info.f_frsize, uint64_t(info.f_blocks) * info.f_frsize};
}

WorkFileLock::~WorkFileLock() { Release(); }

void WorkFileLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor of the file gives the lock up
  fd_ = -1;
}

// Gives up any lock already held, then tries without waiting, unlike FolderLock: another holder
// means InUse at once. The file is created when missing and stays after Release.
Result<> WorkFileLock::Acquire(const std::string& path) {
  Release();
  int fd = -1;
  if (Result<> opened = OpenWorkFile(path, fd); !opened) return opened;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
      return Failed(ResultCode::InUse, path + " is in use by another build of the same net");
    return CannotCreate(path, error);
  }
  // Stored only once the lock is held, so Release never has a descriptor without a lock.
  fd_ = fd;
  return {};
}

}  // namespace zandorim
