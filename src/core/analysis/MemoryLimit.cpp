#include "analysis/MemoryLimit.h"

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

size_t DefaultMemoryLimit() { return AvailableMemoryBytes() / 4 * 3; }

}  // namespace zandorim
