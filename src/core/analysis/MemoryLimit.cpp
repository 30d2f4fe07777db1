#include "analysis/MemoryLimit.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace zandorim {

size_t AvailableMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string key;
    size_t kilobytes = 0;
    if (fields >> key >> kilobytes && key == "MemAvailable:") return kilobytes * 1024;
  }
  return 0;
}

// Dividing before multiplying keeps the product within size_t.
size_t DefaultMemoryLimit() { return AvailableMemoryBytes() / 4 * 3; }

size_t ResidentMemoryBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  const long pageBytes = ::sysconf(_SC_PAGESIZE);
  return pageBytes > 0 ? resident * size_t(pageBytes) : 0;
}

size_t EngineMemoryLimit(size_t processBytes, int threads) {
  constexpr size_t MB = size_t(1) << 20;
  // Measured on wide and long explorations (1 to 15 threads, 64 MB to 3 GB): some 4 MB, a MB a
  // thread, and a sixtieth of the structures.
  const size_t reserve = 4 * MB + size_t(std::max(threads, 1)) * MB + processBytes / 64;
  const size_t resident = ResidentMemoryBytes();
  const size_t held = resident + reserve;
  return std::max(processBytes > held ? processBytes - held : 0, std::min(processBytes, resident));
}

}  // namespace zandorim
