// The stamp a NET file and its picture share: readers read what they read before, and the
// loader refuses a pair whose two files were not written together.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "TestFiles.h"
#include "editor/NetLoader.h"
#include "editor/PairStamp.h"
#include "editor/PictureFile.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

using zandorim::EncodePair;
using zandorim::PairBytes;

const TPointArray kOnePosition = {{120, 80, -1, -1, KindPosition, 1, 0}};
// Shares its first element with kOnePosition, so pairs built from the two differ in their pictures
// alone.
const TPointArray kTwoPositions = {{120, 80, -1, -1, KindPosition, 1, 0}, {200, 80, -1, -1, KindPosition, 2, 0}};

// Takes the value without testing for failure, so callers must pass text that parses. The caller
// owns the returned net.
std::unique_ptr<NetStructure> Net(std::string_view text) { return std::move(ParseNetText(text)).Value(); }

// The stamp is appended to both files. The NET parser skips it, and the picture parser stops at
// the closing bracket and never reaches it, so the parts in front must stay byte for byte what the
// plain encoders write.
TEST(PairStamp, ReadersReadWhatTheyReadWithoutIt) {
  const auto net = Net("NET 2 1 1 0 p1 | p2 |");
  const PairBytes pair = EncodePair(*net, kTwoPositions);
  EXPECT_EQ(zandorim::WithoutPairStamp(pair.Net), FormatNetText(*net));
  EXPECT_EQ(FormatNetText(*Net(pair.Net)), FormatNetText(*net));
  const std::vector<uint8_t> picture = EncodePicture(kTwoPositions);
  EXPECT_EQ(std::vector<uint8_t>(pair.Picture.begin(), pair.Picture.begin() + std::ptrdiff_t(picture.size())), picture);
  EXPECT_EQ(*ParsePicture(pair.Picture), kTwoPositions);
  // The NET file grows by exactly the fixed stamp size; any other difference would mean that the
  // text itself had changed.
  EXPECT_EQ(pair.Net.size(), FormatNetText(*net).size() + zandorim::PairStampSize);
}

TEST(PairStamp, TheSamePairGivesTheSameBytesAndAnotherPairAnotherStamp) {
  const auto net = Net("NET 2 1 1 0 p1 | p2 |");
  // Encoding twice must agree, so the stamp may depend on nothing but the contents: a clock or a
  // random number would break this.
  EXPECT_EQ(EncodePair(*net, kTwoPositions).Net, EncodePair(*net, kTwoPositions).Net);
  const auto stamp = [](const PairBytes& pair) { return zandorim::PairStampOf(pair.Net); };
  const PairBytes pair = EncodePair(*net, kTwoPositions);
  ASSERT_TRUE(stamp(pair));
  EXPECT_EQ(stamp(pair), zandorim::PairStampOf(std::string(pair.Picture.begin(), pair.Picture.end())));
  // Here the net is the same and only the picture differs; in the next line the picture is the
  // same and the first marking goes from 1 to 2. The stamp must therefore cover both halves.
  EXPECT_NE(stamp(EncodePair(*net, kTwoPositions)), stamp(EncodePair(*net, kOnePosition)));
  EXPECT_NE(stamp(EncodePair(*net, kTwoPositions)), stamp(EncodePair(*Net("NET 2 1 2 0 p1 | p2 |"), kTwoPositions)));
}

TEST(PairStamp, OnlyAWholeStampLineAtTheEndCounts) {
  // The accepted form is a line of its own: "pair", a space, 16 lower-case hexadecimal digits and
  // a closing line break, with nothing after it. Each refused text below breaks one of these
  // conditions.
  EXPECT_TRUE(zandorim::PairStampOf("x |\npair 0123456789abcdef\n"));
  EXPECT_FALSE(zandorim::PairStampOf("x |\npair 0123456789abcdef"));      // cut short
  EXPECT_FALSE(zandorim::PairStampOf("x |\npair 0123456789abcdeF\n"));    // not our digits
  EXPECT_FALSE(zandorim::PairStampOf("x |xpair 0123456789abcdef\n"));     // part of a token
  EXPECT_FALSE(zandorim::PairStampOf("x |\npair 0123456789abcdef\n \n"));  // not at the end
}

// Which files carry which stamp, and whether the pair loads.
struct StampCase {
  const char* name;
  bool netStamped;
  bool pictureStamped;
  // Matters only together with pictureStamped; an unstamped picture is encoded from kOnePosition
  // whatever this says.
  bool pictureOfAnotherPair;
  bool loads;
};

class PairStampLoad : public testing::TestWithParam<StampCase> {
 protected:
  TempDir dir;
};

TEST_P(PairStampLoad, LoadsOnlyAPairWrittenTogether) {
  const StampCase& c = GetParam();
  const auto net = Net("NET 1 0 3");
  const PairBytes pair = EncodePair(*net, kOnePosition);
  // Same net, other picture: its stamp differs from pair's although the NET halves describe the
  // same net.
  const PairBytes other = EncodePair(*net, kTwoPositions);
  dir.Write("n.net", c.netStamped ? pair.Net : FormatNetText(*net));
  const PairBytes& pictureFrom = c.pictureOfAnotherPair ? other : pair;
  dir.Write("n.img", c.pictureStamped ? pictureFrom.Picture : EncodePicture(kOnePosition));
  const Result<LoadedNet> loaded = NetLoader(dir.File("n.net"));
  EXPECT_EQ(LoadResultOf(loaded), c.loads ? LoadResult::Loaded : LoadResult::BadPicture);
  if (!c.loads) {
    // BadPicture also stands for a damaged picture, so the message is checked to make sure that
    // the stamps caused the refusal.
    EXPECT_NE(loaded.Error().Message.find("were not written together"), std::string::npos) << loaded.Error().Message;
  }
}

// Two missing stamps count as agreement, which keeps unstamped files loadable. One missing stamp
// counts as a mismatch, just like two different ones.
INSTANTIATE_TEST_SUITE_P(Pairs, PairStampLoad,
                         testing::Values(StampCase{"NeitherStampedAsOldFiles", false, false, false, true},
                                         StampCase{"BothWithOneStamp", true, true, false, true},
                                         StampCase{"OnlyTheNetStamped", true, false, false, false},
                                         StampCase{"OnlyThePictureStamped", false, true, false, false},
                                         StampCase{"StampsOfTwoPairs", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save that dies between its two renames leaves the new NET file beside the old picture; the
// loader refuses them, and the next save mends the pair.
TEST(PairStamp, ASaveKilledBetweenTheRenamesIsRefusedByTheLoader) {
  TempDir dir;
  const std::string netFile = dir.File("k.net");
  const std::string pictureFile = dir.File("k.img");
  ASSERT_TRUE(WriteNetAndPicture(netFile, *Net("NET 1 0 1"), pictureFile, kOnePosition));
  // The save runs in a child process because it has to die halfway, with no chance to undo its
  // first rename.
  const pid_t child = fork();
  if (child == 0) {
    int calls = 0;
    const zandorim::ReplaceCalls dying{[&calls](const char* from, const char* to) {
      // The first rename has put the new NET file in place; the second would do the same for the
      // picture. _exit ends the process without destructors or exit handlers, so the child neither
      // cleans up the folder it shares with the parent nor goes on with the tests.
      if (++calls == 2) _exit(0);
      return std::rename(from, to);
    }, {}};
    (void)WriteNetAndPicture(netFile, *Net("NET 2 0 1 1"), pictureFile, kTwoPositions, dying);
    // Reached only if the second rename never came. The different exit status lets the parent tell
    // that apart from the intended death.
    _exit(1);
  }
  int status = 1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not die between the renames";
  // Each file is valid by itself, so neither reader notices anything; only comparing the stamps
  // exposes the mixture.
  EXPECT_EQ((*ReadNetFile(netFile))->PlaceCount, 2);  // the new NET file, the old picture
  EXPECT_EQ(*ReadPictureFile(pictureFile), kOnePosition);
  EXPECT_EQ(LoadResultOf(NetLoader(netFile)), LoadResult::BadPicture);
  ASSERT_TRUE(WriteNetAndPicture(netFile, *Net("NET 2 0 1 1"), pictureFile, kTwoPositions));
  EXPECT_EQ(LoadResultOf(NetLoader(netFile)), LoadResult::Loaded);
}

TEST(PairStamp, APictureWrittenForANetKeepsThePair) {
  TempDir dir;
  const std::string netFile = dir.File("p.net");
  ASSERT_TRUE(WriteNetAndPicture(netFile, *Net("NET 1 0 1"), dir.File("p.img"), kOnePosition));
  // The elements change from one to two, and the pair must still load afterwards, so the stamps of
  // the two files have to agree after the picture alone is rewritten by name.
  ASSERT_TRUE(zandorim::WritePictureOfNet(netFile, dir.File("p.img"), kTwoPositions));
  const Result<LoadedNet> loaded = NetLoader(netFile);
  ASSERT_EQ(LoadResultOf(loaded), LoadResult::Loaded);
  EXPECT_EQ(*loaded->Elements, kTwoPositions);
  // Beside a NET file without a stamp the picture has none either.
  dir.Write("q.net", "NET 1 0 1");
  // A stamp in the picture alone would make the loader refuse the pair, so the bytes must equal
  // those of the plain encoder.
  ASSERT_TRUE(zandorim::WritePictureOfNet(dir.File("q.net"), dir.File("q.img"), kOnePosition));
  EXPECT_EQ(ReadBytes(dir.File("q.img")), EncodePicture(kOnePosition));
}

}  // namespace

}  // namespace zandorim
