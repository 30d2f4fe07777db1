/*
 * Runs a layout in a forked child and collects its points as raw bytes through a pipe. The parent
 * accepts them only when exactly the expected bytes arrive and the child also exits with 0.
 */
#include "CaughtLayout.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace zandorim {

namespace {

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n, size -= size_t(n);
  }
  return true;
}

// Reads up to size bytes; how many came before the end of the pipe.
size_t ReadAll(int fd, char* data, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, data + got, size - got);
    // A signal may interrupt the call before any byte comes; that is no failure, so the read is
    // repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += size_t(n);
  }
  return got;
}

[[noreturn]] void RunChild(const LayoutRun& run, size_t count, int out) {
  const std::optional<std::vector<DrawingPoint>> points = run();
  const bool sent = points && points->size() == count &&
                    WriteAll(out, reinterpret_cast<const char*>(points->data()), count * sizeof(DrawingPoint));
  ::_exit(sent ? 0 : 1);
}

}  // namespace

std::optional<std::vector<DrawingPoint>> LayOutInChild(const LayoutRun& run, size_t count) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeEnds[0]), ::close(pipeEnds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    RunChild(run, count, pipeEnds[1]);
  }
  ::close(pipeEnds[1]);
  std::vector<DrawingPoint> points(count);
  const size_t bytes = count * sizeof(DrawingPoint);
  // Reading comes before waitpid: a child whose points overfill the pipe blocks in write until
  // they are read, so waiting first would hang both processes.
  const size_t got = ReadAll(pipeEnds[0], reinterpret_cast<char*>(points.data()), bytes);
  char extra = 0;
  // One more read must meet the end of the pipe; a further byte means the sizes disagree.
  const bool more = got == bytes && ReadAll(pipeEnds[0], &extra, 1) != 0;
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (got != bytes || more || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return points;
}

}  // namespace zandorim
