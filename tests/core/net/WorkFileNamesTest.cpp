/*
 * Checks how the names of the work files follow from the name of the net file: the part after the
 * last dot of the final path component is replaced, and a name without such a dot gets the
 * extension appended. An untitled net gets a fixed name instead.
 */
#include <gtest/gtest.h>

#include "net/WorkFileNames.h"

namespace zandorim {

namespace {

struct NameCase {
  const char* name;
  const char* fileName;
  const char* extension;
  const char* derived;
};

const NameCase kNames[] = {
    {"ReplacesTheExtension", "/nets/DEMO.NET", "img", "/nets/DEMO.img"},
    {"ReplacesOnlyAfterTheLastDot", "/nets/a.b.net", "grp", "/nets/a.b.grp"},
    {"RelativeName", "LIFT.net", "lph", "LIFT.lph"},
    {"Untitled", "<untitled>", "grp", "noname0.grp"},
    {"NoDotAppendsOne", "/nets/demo", "img", "/nets/demo.img"},
    {"DotInADirectoryIsNotUsed", "/my.nets/demo", "grp", "/my.nets/demo.grp"},
    {"DotOfTheCurrentDirectory", "./demo", "lph", "./demo.lph"},
    {"TrailingDot", "/nets/demo.", "img", "/nets/demo.img"},
};

class DerivedNames : public testing::TestWithParam<NameCase> {};

TEST_P(DerivedNames, FollowTheFilesOwnName) {
  const NameCase& c = GetParam();
  EXPECT_EQ(DerivedFileName(c.fileName, c.extension), c.derived);
}

INSTANTIATE_TEST_SUITE_P(Rule, DerivedNames, testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DerivedNames, LongNamesAreKeptWhole) {
  const std::string dir = "/" + std::string(120, 'd') + "/";
  // The one-letter extension gives way to a three-letter one, so the result is longer than the
  // name given, and still nothing may be cut.
  EXPECT_EQ(GraphFileName(dir + std::string(79, 'n') + ".n"), dir + std::string(79, 'n') + ".grp");
  EXPECT_EQ(PictureFileName("x.net"), "x.img");
  EXPECT_EQ(LinkFileName("x.net"), "x.lph");
}

}  // namespace

}  // namespace zandorim
