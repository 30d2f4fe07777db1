// A net whose NET file or picture file is no regular file (a folder, a pipe that nobody
// writes, an endless device) is refused with the message of that file, at once.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "CliRunner.h"
#include "TestFiles.h"
#include "editor/NetLoader.h"
#include "editor/PictureFile.h"
#include "reach/GraphFile.h"

namespace zandorim {

namespace {

// The numeric values matter too: the graph-file test below builds its file names from them, so
// Folder, Pipe and Endless become g1.grp, g2.grp and g3.grp.
enum class Kind { Regular, Folder, Pipe, Endless };

struct KindCase {
  const char* name;
  Kind net;
  Kind picture;
  LoadResult result;
};

// Only one of the two files is odd in each row, so the expected result shows which of them was
// refused.
const KindCase kKinds[] = {
    {"NetFileIsAFolder", Kind::Folder, Kind::Regular, LoadResult::NotANetFile},
    {"NetFileIsAPipe", Kind::Pipe, Kind::Regular, LoadResult::NotANetFile},
    {"NetFileIsEndless", Kind::Endless, Kind::Regular, LoadResult::NotANetFile},
    {"PictureIsAFolder", Kind::Regular, Kind::Folder, LoadResult::BadPicture},
    {"PictureIsAPipe", Kind::Regular, Kind::Pipe, LoadResult::BadPicture},
    {"PictureIsEndless", Kind::Regular, Kind::Endless, LoadResult::BadPicture},
};

// Makes the named file of the kind; a regular one gets the contents.
std::string Make(const TempDir& dir, const std::string& name, Kind kind, const std::vector<uint8_t>& contents) {
  const std::string path = dir.File(name);
  switch (kind) {
    case Kind::Regular: return dir.Write(name, contents);
    case Kind::Folder: std::filesystem::create_directory(path); break;
    // Mode 0600 lets the owner read and write, so missing permission is not what gets the pipe
    // refused.
    case Kind::Pipe: EXPECT_EQ(mkfifo(path.c_str(), 0600), 0); break;
    // The link is followed to a device that yields zero bytes without end, so reading until end of
    // file would never finish.
    case Kind::Endless: std::filesystem::create_symlink("/dev/zero", path); break;
  }
  return path;
}

class FileKinds : public testing::TestWithParam<KindCase> {};

TEST_P(FileKinds, AreRefusedWithoutWaiting) {
  const KindCase& c = GetParam();
  TempDir dir;
  const std::string text = "NET 1 0 2";
  const std::string net = Make(dir, "n.net", c.net, {text.begin(), text.end()});
  // The loader is given only the NET path, so the picture has to lie beside it under the same
  // stem, n.img for n.net.
  Make(dir, "n.img", c.picture, EncodePicture({{50, 50, -1, -1, KindPosition, 1, 2}}));
  // No time limit guards this call: a plain blocking open of the pipe would hang here, as nobody
  // opens its writing end.
  const Result<LoadedNet> loaded = NetLoader(net);
  EXPECT_EQ(LoadResultOf(loaded), c.result);
}

INSTANTIATE_TEST_SUITE_P(NoRegularFile, FileKinds, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileKinds, AGraphFileThatIsNoRegularFileHoldsNoRecords) {
  TempDir dir;
  for (Kind kind : {Kind::Folder, Kind::Pipe, Kind::Endless}) {
    const std::string name = "g" + std::to_string(static_cast<int>(kind)) + ".grp";
    // The contents are empty because Make uses them only for a regular file.
    GraphFileReader reader(Make(dir, name, kind, {}));
    // The reader has to look like one on an empty file from the start, before any record is asked
    // for.
    EXPECT_TRUE(reader.AtEnd()) << name;
    EXPECT_FALSE(reader.NextRecord()) << name;
  }
}

TEST(FileKindsCli, AFolderIsNoNetFile) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("folder.net"));
  const CliRun run = RunCli({"analytic", dir.File("folder.net")});
  EXPECT_EQ(run.ExitCode, 1);
  // The whole error text is compared, so any further line would fail the test.
  EXPECT_EQ(run.Err, dir.File("folder.net") + " is not a regular file\n");
}

}  // namespace

}  // namespace zandorim
