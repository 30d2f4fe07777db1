#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/PageTiling.h"

namespace zandorim {

namespace {

struct TilingCase {
  const char* name;
  double pictureWidth, pictureHeight, pageWidth, pageHeight;
  int pagesAcross;
  double scale;
  int across, down;
};

const TilingCase kTilingCases[] = {
    // Fitted: the narrower fit wins, whichever side it is.
    {"FitWideToPage", 400, 100, 200, 300, 0, 0.5, 1, 1},
    {"FitTallToPage", 100, 600, 200, 300, 0, 0.5, 1, 1},
    {"FitSmallIsEnlarged", 50, 50, 200, 300, 0, 4, 1, 1},
    // Across: the width fills the pages, the height takes the rows it needs.
    {"TwoAcrossOneDown", 400, 100, 200, 300, 2, 1, 2, 1},
    {"TwoAcrossThreeDown", 400, 700, 200, 300, 2, 1, 2, 3},
    {"ExactHeightAddsNoRow", 400, 600, 200, 300, 2, 1, 2, 2},
    {"ThreeAcrossEnlarges", 100, 100, 200, 300, 3, 6, 3, 2},
    // Nothing to show or nowhere to show it: one page as it is.
    {"EmptyPicture", 0, 100, 200, 300, 2, 1, 1, 1},
    {"PageWithoutArea", 100, 100, 0, 300, 0, 1, 1, 1},
};

class PageTilingTest : public testing::TestWithParam<TilingCase> {};

TEST_P(PageTilingTest, ScalesAlikeAndCoversThePictureRowByRow) {
  const TilingCase& c = GetParam();
  const PageTiling tiling = TilePages(c.pictureWidth, c.pictureHeight, c.pageWidth, c.pageHeight, c.pagesAcross);
  EXPECT_DOUBLE_EQ(tiling.Scale, c.scale);
  EXPECT_EQ(tiling.Across, c.across);
  EXPECT_EQ(tiling.Down, c.down);
  ASSERT_EQ(tiling.Pages.size(), size_t(c.across * c.down));
  if (c.pageWidth <= 0 || c.pictureWidth <= 0) return;
  // Pages are laid edge to edge, row after row, and together reach over the whole picture.
  const PageRect& last = tiling.Pages.back();
  for (size_t i = 0; i < tiling.Pages.size(); ++i) {
    const PageRect& page = tiling.Pages[i];
    EXPECT_DOUBLE_EQ(page.Width, c.pageWidth / c.scale);
    EXPECT_DOUBLE_EQ(page.Height, c.pageHeight / c.scale);
    EXPECT_DOUBLE_EQ(page.Left, double(i % size_t(c.across)) * page.Width);
    EXPECT_DOUBLE_EQ(page.Top, double(i / size_t(c.across)) * page.Height);
  }
  EXPECT_GE(last.Left + last.Width, c.pictureWidth - 1e-9);
  EXPECT_GE(last.Top + last.Height, c.pictureHeight - 1e-9);
  EXPECT_LT(last.Top, c.pictureHeight);  // no row of nothing
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTilingTest, testing::ValuesIn(kTilingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
