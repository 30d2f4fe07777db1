/*
 * Pins the family, weight and pixel metrics of the font SystemFont returns: ascent 13 plus descent
 * 3 gives the height 16.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "SystemFont.h"

namespace zandorim {

TEST(SystemFont, HasTheMetricsOfTheOldSystemFont) {
  const QFont font = SystemFont();
  const QFontInfo info(font);
  EXPECT_EQ(info.family(), "DejaVu Sans");
  EXPECT_TRUE(info.bold());
  const QFontMetrics metrics(font);
  EXPECT_EQ(metrics.height(), 16);
  EXPECT_EQ(metrics.ascent(), 13);
  EXPECT_EQ(metrics.descent(), 3);
}

}  // namespace zandorim
