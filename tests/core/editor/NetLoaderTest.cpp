/*
 * Checks how NetLoader turns a NET file's name into a loaded net with its picture, or into one of
 * three failures. Each test writes small files into a temporary folder, loads by the NET name and
 * looks at the LoadResult, and some also at the error detail beneath it. The picture is looked for
 * first, so a missing one hides whatever is wrong with the NET file.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "TestFiles.h"
#include "editor/NetLoader.h"
#include "editor/PictureFile.h"

namespace zandorim {

namespace {

// Fields stand in element order: X1, Y1, X2, Y2, Kind, Number, Value. A vertex has -1 for its
// second point.
const TPointArray kOnePosition = {{120, 80, -1, -1, KindPosition, 1, 0}};

class NetLoaderTest : public testing::Test {
 protected:
  TempDir dir;
};

TEST_F(NetLoaderTest, LoadsTheNetAndItsPicture) {
  // One place, no transition, marking 3. Markings are indexed from 1, so the place's tokens are in
  // Marking[1]. The picture is found under a lower-case .img although the NET name ends in
  // capitals.
  const std::string net = dir.Write("DEMO.NET", "NET 1 0 3");
  dir.Write("DEMO.img", EncodePicture(kOnePosition));
  const Result<LoadedNet> loaded = NetLoader(net);
  ASSERT_EQ(LoadResultOf(loaded), LoadResult::Loaded);
  EXPECT_EQ(loaded->Net->PlaceCount, 1);
  EXPECT_EQ(loaded->Net->Marking[1], 3);
  EXPECT_EQ(*loaded->Elements, kOnePosition);
}

// A net with nothing in it is a valid result, distinct from a failure: both pointers are set and
// the element array is empty.
TEST_F(NetLoaderTest, EmptyNetOpensOnItsPicture) {
  const std::string net = dir.Write("e.net", "NET 0 0");
  dir.Write("e.img", EncodePicture({}));
  const Result<LoadedNet> loaded = NetLoader(net);
  ASSERT_EQ(LoadResultOf(loaded), LoadResult::Loaded);
  EXPECT_EQ(loaded->Net->PlaceCount, 0);
  EXPECT_TRUE(loaded->Elements->empty());
}

TEST_F(NetLoaderTest, ThePictureIsTestedFirst) {
  // Without a picture the NET file is not even read: good, bad or missing alike.
  for (std::string_view text : {"NET 1 0 0", "net 1 0 0"}) {
    const Result<LoadedNet> loaded = NetLoader(dir.Write("a.net", text));
    EXPECT_EQ(LoadResultOf(loaded), LoadResult::NoPicture);
    EXPECT_EQ(loaded.Error().Message, "cannot open " + dir.File("a.img") + ": No such file or directory");
  }
  EXPECT_EQ(LoadResultOf(NetLoader(dir.File("missing.net"))), LoadResult::NoPicture);
}

TEST_F(NetLoaderTest, BadNetFileIsNotANetFile) {
  dir.Write("a.img", EncodePicture(kOnePosition));
  // The picture is good here, so the loader gets as far as the NET text. LoadResult tells the user
  // one thing for both refusals, while Code still separates damaged content from a file that could
  // not be opened.
  const Result<LoadedNet> loaded = NetLoader(dir.Write("a.net", "net 1 0 0"));
  EXPECT_EQ(LoadResultOf(loaded), LoadResult::NotANetFile);
  EXPECT_EQ(loaded.Code(), ResultCode::Damaged);
  EXPECT_EQ(loaded.Error().Text(), "line 1: the file does not start with \"NET\"");
  // A NET file that cannot be opened, although its picture exists, is refused the same way,
  // and the detail says why.
  dir.Write("gone.img", EncodePicture(kOnePosition));
  const Result<LoadedNet> gone = NetLoader(dir.File("gone.net"));
  EXPECT_EQ(LoadResultOf(gone), LoadResult::NotANetFile);
  EXPECT_EQ(gone.Code(), ResultCode::CannotOpen);
  EXPECT_EQ(gone.Error().Message, "cannot read " + dir.File("gone.net") + ": No such file or directory");
}

TEST_F(NetLoaderTest, BadPictureLeavesNothing) {
  // The length byte 0x0b promises 11 characters of class name but 9 follow, so the data ends
  // inside the frame. The NET text is valid, which leaves the picture as the sole reason to
  // refuse.
  dir.Write("a.img", std::string_view("\x02[\x0bTPointArr"));
  const Result<LoadedNet> loaded = NetLoader(dir.Write("a.net", "NET 1 0 0"));
  EXPECT_EQ(LoadResultOf(loaded), LoadResult::BadPicture);
  EXPECT_EQ(loaded.Error().Message, "the picture file is shorter than its frame");
}

TEST_F(NetLoaderTest, NameWithoutDotFindsItsPictureBesideIt) {
  dir.Write("plain.img", EncodePicture(kOnePosition));
  // Without an extension to replace, .img is appended: plain becomes plain.img.
  EXPECT_EQ(LoadResultOf(NetLoader(dir.Write("plain", "NET 1 0 0"))), LoadResult::Loaded);
}

TEST(LoadResultMessage, GivesTheTextAndCaptionOfEveryFailure) {
  EXPECT_STREQ(LoadResultMessage(LoadResult::NotANetFile).Text, "Invalid file format");
  EXPECT_STREQ(LoadResultMessage(LoadResult::NotANetFile).Caption, "Read Error");
  EXPECT_STREQ(LoadResultMessage(LoadResult::NoPicture).Text, "Image file not found");
  EXPECT_STREQ(LoadResultMessage(LoadResult::NoPicture).Caption, "Error");
  EXPECT_STREQ(LoadResultMessage(LoadResult::BadPicture).Text, "Image file bad");
  EXPECT_STREQ(LoadResultMessage(LoadResult::BadPicture).Caption, "Read Error");
  // The value 7 gets the same text as BadPicture, so a result without a text of its own still
  // yields a message.
  EXPECT_STREQ(LoadResultMessage(static_cast<LoadResult>(7)).Text, "Image file bad");
}

}  // namespace

}  // namespace zandorim
