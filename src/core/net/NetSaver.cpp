#include "net/NetSaver.h"

#include <cerrno>
#include <cstdint>
#include <vector>

#include "editor/PictureFile.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"

FileResult NetSaver(const std::string& netFileName, const NetStructure& net, const TPointArray& elements) {
  const std::string pictureFileName = PictureFileName(netFileName);
  // The picture's count is a 16-bit field: a longer array has no picture file.
  if (elements.size() > 65535) return FileResult(FileStatus::WriteFailed, pictureFileName, EFBIG);
  const std::string text = FormatNetText(net);
  const std::vector<uint8_t> picture = EncodePicture(elements);
  return ReplaceFiles({{netFileName, text}, {pictureFileName, picture}});
}
