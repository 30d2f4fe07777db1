#include "analysis/MemoryLimit.h"

#include <fstream>
#include <sstream>
#include <string>

size_t DefaultMemoryLimit() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string key;
    size_t kilobytes = 0;
    if (fields >> key >> kilobytes && key == "MemAvailable:") return kilobytes / 4 * 3 * 1024;
  }
  return 0;
}
