/*
 * Makes and removes the folders of the tests and moves whole files in binary mode, so line ends
 * stay as they are. Both Write overloads end in the text one.
 */
#include "TestFiles.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace zandorim {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // The process id keeps programs running at once apart, the atomic counter the folders within one
  // program.
  static std::atomic<int> serial{0};
  path_ = fs::temp_directory_path() /
          ("zandorim-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  // Process ids come round again, so a killed run may have left a folder of this name.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing, which would end the program
  // from a destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempDir::File(std::string_view name) const { return (path_ / name).string(); }

std::string TempDir::Write(std::string_view name, std::string_view contents) const {
  const std::string path = File(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string TempDir::Write(std::string_view name, const std::vector<uint8_t>& bytes) const {
  return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  // A file that cannot be opened reads as empty.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path TestData(std::string_view relative) { return fs::path(ZANDORIM_TEST_DATA) / relative; }
fs::path Example(std::string_view relative) { return fs::path(ZANDORIM_EXAMPLES) / relative; }

}  // namespace zandorim
