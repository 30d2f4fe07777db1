// The commands that lay out and paint run in a program of their own, so that the others load
// neither Graphviz nor Qt.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CliRunner.h"
#include "TestFiles.h"

namespace zandorim {

namespace {

std::string Output(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return text;
  std::array<char, 4096> buffer;
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) text.append(buffer.data(), n);
  pclose(pipe);
  return text;
}

TEST(PictureProgram, TheCommandLineToolNeedsNoPictureLibraries) {
  const std::string needed = Output(std::string("readelf -d '") + ZANDORIM_CLI + "'");
  ASSERT_NE(needed.find("NEEDED"), std::string::npos) << "readelf read nothing";
  for (const char* library : {"libQt6", "libgvc", "libcgraph"})
    EXPECT_EQ(needed.find(library), std::string::npos) << library;
}

// A copy of zandorim-cli without the picture program beside it still does everything else, and
// says what is missing for the commands that need it.
TEST(PictureProgram, WithoutItThePictureCommandsSaySoAndTheOthersWork) {
  TempDir dir;
  const std::filesystem::path alone = dir.Path() / "zandorim-cli";
  std::filesystem::copy_file(ZANDORIM_CLI, alone);
  const std::string net = dir.Write("n.net", "NET 1 0 5");
  for (const std::string& command : {"draw '" + net + "' --format png", "picture '" + net + "'"}) {
    const std::string err = dir.File("err");
    const int status = std::system(("'" + alone.string() + "' " + command + " 2>'" + err + "'").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1) << command;
    EXPECT_NE(ReadText(err).find("zandorim-pictures, which "), std::string::npos) << ReadText(err);
  }
  EXPECT_NE(Output("'" + alone.string() + "' analytic '" + net + "'").find("( 5 )"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "n.png"));
}

}  // namespace

}  // namespace zandorim
