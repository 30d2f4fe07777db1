/*
 * Puts a test's net on disk and opens it in the main window by key, as a user would.
 */
#include "ShellFixture.h"

#include "editor/PictureFile.h"

namespace zandorim {

std::string ShellTest::WriteNet(const std::string& name, const std::string& netText) {
  const std::string path = dir.Write(name, netText);
  // "a.NET" gets the picture "a.img"; a name without a dot is kept whole.
  const size_t dot = name.find_last_of('.');
  dir.Write(name.substr(0, dot) + ".img", EncodePicture({{60, 60, -1, -1, KindPosition, 1, 1}}));
  return path;
}

void ShellTest::OpenWithF3(const std::string& path) {
  // The choice must be scripted before the key asks for it.
  chooser->choose(QString::fromStdString(path));
  Key(Qt::Key_F3);
}

}  // namespace zandorim
