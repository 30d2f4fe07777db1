/*
 * Pins down the picture file's bytes and how the reader refuses damage. A file is a frame around
 * fixed 14-byte records: a tag, an opening bracket, a length-prefixed class name, a two-byte
 * count, the records and a closing bracket. The tests encode elements, alter or cut the bytes and
 * parse them again, showing that the frame is checked strictly while the record fields are
 * accepted as they are. The last ones go through real files, including a paired save that must
 * fail without touching either old file.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "TestFiles.h"
#include "editor/PictureFile.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// The length is given because the count contains zero bytes, at which a plain string literal would
// end. It adds up as tag 1, bracket 1, name length 1, name 11, count 2, bracket 1, together 17.
const std::vector<uint8_t> kEmptyPicture = Bytes(std::string_view("\x02[\x0bTPointArray\x00\x00]", 17));

TEST(PictureFile, SeventeenBytesGiveAnEmptyGraph) {
  ASSERT_EQ(kEmptyPicture.size(), 17u);
  const auto elements = ParsePicture(kEmptyPicture);
  ASSERT_TRUE(elements.Ok());
  EXPECT_TRUE(elements->empty());
  EXPECT_EQ(EncodePicture({}), kEmptyPicture);
}

// Numbers are 16 bits with the low byte first: f4 01 is 0x01f4, or 500, and ff ff is -1. Kind
// comes last in the file but fifth in a TPoint, so the encoder and the parser must both reorder.
TEST(PictureFile, RecordsAreReadInFileOrder) {
  // X1 Y1 X2 Y2 Number Value Kind: 120 80 -1 -1 1 0 500, then a position marked ω.
  const std::vector<uint8_t> bytes = Bytes(std::string_view(
      "\x02[\x0bTPointArray\x02\x00"
      "\x78\x00\x50\x00\xff\xff\xff\xff\x01\x00\x00\x00\xf4\x01"
      "\x10\x00\x20\x00\xff\xff\xff\xff\x02\x00\xff\xff\xf4\x01]",
      17 + 28));
  const auto elements = ParsePicture(bytes);
  ASSERT_TRUE(elements.Ok());
  ASSERT_EQ(elements->size(), 2u);
  EXPECT_EQ((*elements)[0], (TPoint{120, 80, -1, -1, KindPosition, 1, 0}));
  EXPECT_EQ((*elements)[1], (TPoint{16, 32, -1, -1, KindPosition, 2, -1}));
  EXPECT_EQ(EncodePicture(*elements), bytes);
}

TEST(PictureFile, FieldsInTheElementOrderAreMisread) {
  // A writer that put Kind before Number and Value makes 500 the number and 1 the kind.
  TPointArray wrong = {{120, 80, -1, -1, /*Kind*/ 1, /*Number*/ 0, /*Value*/ 500}};
  const auto read = ParsePicture(EncodePicture(wrong));
  ASSERT_TRUE(read.Ok());
  // The parse still succeeds, with 1 as the kind. A wrong field order is thus not reported by the
  // reader and has to be caught by comparing values.
  EXPECT_NE((*read)[0].Kind, KindPosition);
}

// Kinds, numbers and angles outside the usual sets survive the round trip, so code that uses the
// elements cannot rely on the reader for range checks.
TEST(PictureFile, FieldsAreTakenAsTheyStand) {
  const TPointArray odd = {{-5, 32767, 7, 8, 999, -300, 77}, {0, 0, 0, 0, KindTransition, 4, 30}};
  EXPECT_EQ(ParsePicture(EncodePicture(odd)).ValueOr({}), odd);
}

TEST(PictureFile, TrailingBytesAreNotRead) {
  std::vector<uint8_t> bytes = kEmptyPicture;
  bytes.push_back('x');
  EXPECT_TRUE(ParsePicture(bytes).Ok());
}

struct DamageCase {
  const char* name;
  size_t offset;  // in a one-element picture
  uint8_t value;
  const char* reason;
};

constexpr const char* kWrongStart = "the picture file does not start with a TPointArray";

// Offsets in the 31-byte file: 0 tag, 1 bracket, 2 name length, 3 to 13 name, 14 and 15 count, 16
// to 29 the record, 30 the closing bracket. A count of 2 would need 28 record bytes from offset
// 16, more than the file holds.
const DamageCase kDamage[] = {
    {"NullPointerTag", 0, 0, kWrongStart},
    {"ReferenceTag", 0, 1, kWrongStart},
    {"UnknownTag", 0, 3, kWrongStart},
    {"NoPrefix", 1, '(', kWrongStart},
    {"ShortClassName", 2, 10, kWrongStart},
    {"OtherClassName", 3, 'X', kWrongStart},
    {"OtherClassNameEnd", 13, 'X', kWrongStart},
    {"CountTooHigh", 14, 2, "the picture file announces 2 elements and ends before them"},
    {"NoSuffix", 30, '}', "the picture file's elements are not followed by ']'"},
};

class DamagedPicture : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPicture, IsRefusedAndSaysWhy) {
  std::vector<uint8_t> bytes = EncodePicture({{1, 2, 3, 4, KindPosition, 5, 6}});
  ASSERT_EQ(bytes.size(), 31u);
  bytes[GetParam().offset] = GetParam().value;
  const Result<TPointArray> read = ParsePicture(bytes);
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(read.Code(), ResultCode::Damaged);
  EXPECT_EQ(read.Error().Message, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Frame, DamagedPicture, testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFile, EveryTruncationIsRefused) {
  const std::vector<uint8_t> bytes = EncodePicture({{1, 2, 3, 4, KindPosition, 5, 6}, {7, 8, 9, 10, 501, 1, 45}});
  // The cuts run from no bytes at all to everything but the closing bracket.
  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(ParsePicture(std::span(bytes).first(n)).Ok()) << n;
  }
}

TEST(PictureFile, HugeCountWithoutRecordsIsRefused) {
  std::vector<uint8_t> bytes = kEmptyPicture;
  // The count becomes 65535, which calls for 917490 bytes of records, while a single byte follows
  // it.
  bytes[14] = 0xff;
  bytes[15] = 0xff;
  EXPECT_FALSE(ParsePicture(bytes).Ok());
}

TEST(PictureFile, EveryByteOfTheFrameMattersAndNoByteOfARecord) {
  // Two records without a ']' among their bytes, so that no damage can pass for the suffix.
  const TPointArray elements = {{1, 2, 3, 4, KindPosition, 5, 6}, {7, 8, 9, 10, KindTransition, 1, 45}};
  const std::vector<uint8_t> bytes = EncodePicture(elements);
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::vector<uint8_t> damaged = bytes;
    // Inverting all eight bits guarantees a changed value at each offset.
    damaged[at] ^= 0xff;
    // Records fill offsets 16 to 43 of the 45 bytes; the last byte is the bracket and belongs to
    // the frame.
    const bool inRecords = at >= 16 && at + 1 < bytes.size();
    const auto read = ParsePicture(damaged);
    ASSERT_EQ(read.Ok(), inRecords) << at;
    if (!read) continue;
    // Maps the offset to its record: 29 gives 0 and 30 gives 1. With two records, 1 - changed is
    // the other one, which must come through untouched.
    const size_t changed = (at - 16) / 14;
    EXPECT_NE((*read)[changed], elements[changed]) << at;
    EXPECT_EQ((*read)[1 - changed], elements[1 - changed]) << at;
  }
}

// A count that is too low makes the parser look for the bracket too early: with 0 it finds the
// first record's 1 at offset 16, with 1 it finds the second record's 7 at offset 30.
TEST(PictureFile, CountsBelowTheRecordsAreRefused) {
  std::vector<uint8_t> bytes = EncodePicture({{1, 2, 3, 4, KindPosition, 5, 6}, {7, 8, 9, 10, KindTransition, 1, 45}});
  for (uint8_t count : {0, 1}) {
    bytes[14] = count;
    EXPECT_FALSE(ParsePicture(bytes).Ok()) << int(count);
  }
}

TEST(PictureFile, TheLargestCountLoadsAndTrailingBytesAreIgnored) {
  TempDir dir;
  TPointArray elements(65535, TPoint{30, 40, -1, -1, KindPosition, 1, 0});
  // A distinct value in the last record shows that the reading goes all the way to the end.
  elements.back().Value = 9;
  std::vector<uint8_t> bytes = EncodePicture(elements);
  // The megabyte of filler consists of closing brackets, so a reader that looked for the bracket
  // from the end of the file would go wrong.
  bytes.resize(bytes.size() + (1 << 20), ']');
  const auto read = ReadPictureFile(dir.Write("big.img", bytes));
  ASSERT_TRUE(read.Ok());
  EXPECT_EQ(*read, elements);
  // One element more does not fit the count: the file cannot be written, and a NET file
  // written with it is not written either.
  elements.push_back({});
  EXPECT_FALSE(WritePictureFile(dir.File("bigger.img"), elements));
  const std::string net = dir.Write("n.net", "old net");
  const std::string picture = dir.Write("n.img", "old picture");
  // The parsed net is a temporary that lives until the end of this statement, long enough for the
  // call. The picture's overflow has to surface before either file is replaced, or the new NET
  // file would stand beside the old picture.
  const Result<> pair = WriteNetAndPicture(net, *ParseNetText("NET 1 0 1").ValueOr(nullptr), picture, elements);
  ASSERT_FALSE(pair);
  EXPECT_EQ(pair.Code(), ResultCode::WriteFailed);
  EXPECT_EQ(pair.Error().Message, "cannot write " + picture + ": " + std::strerror(EOVERFLOW));
  EXPECT_EQ(ReadText(net), "old net");
  EXPECT_EQ(ReadText(picture), "old picture");
  EXPECT_FALSE(std::filesystem::exists(dir.File("bigger.img")));
}

TEST(PictureFile, WritesAndReadsAFile) {
  TempDir dir;
  const TPointArray elements = {{100, 100, -1, -1, KindPosition, 1, 2},
                                {200, 100, -1, -1, KindTransition, 1, 90},
                                {200, 100, 100, 100, KindPlaceToTransition, 0, 0}};
  ASSERT_TRUE(WritePictureFile(dir.File("n.img"), elements));
  EXPECT_EQ(ReadPictureFile(dir.File("n.img")).ValueOr({}), elements);
  EXPECT_FALSE(ReadPictureFile(dir.File("none.img")).Ok());
  // On Linux a folder can be opened for reading and fails only at the read, so that error must not
  // pass for an empty file.
  EXPECT_FALSE(ReadPictureFile(dir.Path().string()).Ok());  // a folder
}

}  // namespace

}  // namespace zandorim
