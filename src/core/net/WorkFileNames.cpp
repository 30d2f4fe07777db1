#include "net/WorkFileNames.h"

#include <cstdio>
#include <filesystem>

namespace zandorim {

std::string DerivedFileName(std::string_view fileName, std::string_view extension) {
  const std::string_view name = fileName == UntitledFileName ? UntitledWorkName : fileName;
  const size_t separator = name.rfind('/');
  const size_t fileStart = separator == std::string_view::npos ? 0 : separator + 1;
  const size_t dot = name.rfind('.');
  std::string result(name);
  if (dot == std::string_view::npos || dot < fileStart)
    result += '.';
  else
    result.resize(dot + 1);
  result += extension;
  return result;
}

bool CanOpenForReading(const std::string& path) {
  // Something that is there but is no regular file counts as present without being opened
  // (opening a pipe waits for a writer); reading it then fails.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return true;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace zandorim
