#include "net/WorkFileNames.h"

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
