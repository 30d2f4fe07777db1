#pragma once
// Files for tests: a fresh temporary folder per test, and the project's fixtures.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "TestLimits.h"  // FileSizeLimit, for the tests of full disks

namespace zandorim {

// A folder of its own, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of a file in the folder, as a string.
  std::string File(std::string_view name) const;
  // Writes the bytes (or the text) into the named file and returns its path.
  std::string Write(std::string_view name, std::string_view contents) const;
  std::string Write(std::string_view name, const std::vector<uint8_t>& bytes) const;

 private:
  std::filesystem::path path_;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);

// A fixture under tests/data, or an example under examples/.
std::filesystem::path TestData(std::string_view relative);
std::filesystem::path Example(std::string_view relative);

}  // namespace zandorim
