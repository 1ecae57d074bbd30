// Forms laid out at 96 dpi shown at other scalings: rounding, kept proportions and neighbours,
// and labels grown to their text.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/Scaling.h"

using namespace ui;

namespace {

const int Dpis[] = {96, 120, 144, 192, 168, 216};

TEST(Scaling, RoundsToTheNearestPixel) {
  struct TCase { int design, dpi, shown; };
  const TCase cases[] = {
      {75, 96, 75}, {10, 144, 15}, {11, 120, 14},   // 13.75
      {1, 120, 1},                                   // 1.25
      {2, 120, 3},                                   // 2.5: halves away from zero
      {-3, 144, -5},                                 // -4.5
      {-1, 120, -1}, {0, 192, 0}, {23, 192, 46}, {31, 168, 54},   // 54.25
      {1000000000, 144, 1500000000},                 // the product does not overflow
  };
  for (const TCase& c : cases) EXPECT_EQ(ScaleToDpi(c.design, c.dpi), c.shown) << c.design << " at " << c.dpi;
}

TEST(Scaling, RectEdgesScaleSoNeighboursStayNeighbours) {
  // 10..40 across, 20..31 down at 120 dpi: 12.5 -> 13, 50, 25, 38.75 -> 39.
  EXPECT_EQ(ScaleToDpi(TRect{10, 20, 30, 11}, 120), (TRect{13, 25, 37, 14}));
  EXPECT_EQ(ScaleToDpi(TRect{10, 20, 30, 11}, 96), (TRect{10, 20, 30, 11}));

  // A row of buttons of odd widths that touch, and a column of rows 29 apart (the project form's rows).
  for (int dpi : Dpis) {
    std::vector<TRect> row;
    for (int left = 3, i = 0; i < 12; ++i) {
      const int width = 7 + 5 * i;
      row.push_back({left, 7, width, 21});
      left += width;
    }
    for (std::size_t i = 1; i < row.size(); ++i)
      EXPECT_EQ(ScaleToDpi(row[i - 1], dpi).Right(), ScaleToDpi(row[i], dpi).Left) << dpi;
    for (int r = 0; r < 9; ++r) {
      const TRect above = ScaleToDpi(TRect{8, 30 + 29 * r, 100, 29}, dpi);
      const TRect below = ScaleToDpi(TRect{8, 30 + 29 * (r + 1), 100, 29}, dpi);
      EXPECT_EQ(above.Bottom(), below.Top) << dpi;
    }
  }
}

TEST(Scaling, SizesKeepTheirProportionsWithinAPixel) {
  for (int dpi : Dpis)
    for (int left : {0, 1, 7, 333})
      for (int width : {1, 2, 13, 23, 64, 501}) {
        const TRect shown = ScaleToDpi(TRect{left, left / 2, width, width + 3}, dpi);
        const double factor = dpi / 96.0;
        EXPECT_LE(std::abs(shown.Width - width * factor), 1.0) << left << ' ' << width << ' ' << dpi;
        EXPECT_LE(std::abs(shown.Height - (width + 3) * factor), 1.0) << left << ' ' << width << ' ' << dpi;
        EXPECT_LE(std::abs(shown.Left - left * factor), 0.5) << left << ' ' << width << ' ' << dpi;
      }
}

TEST(Scaling, LabelsGrowToTheirTextAsAutoSizedLabels) {
  const TRect box{10, 5, 40, 13};
  struct TCase { int textWidth, textHeight; TAlignment alignment; TRect grown; };
  const TCase cases[] = {
      {30, 13, TAlignment::LeftJustify, box},                          // fits: unchanged
      {40, 10, TAlignment::RightJustify, box},                         // never smaller
      {52, 13, TAlignment::LeftJustify, {10, 5, 52, 13}},
      {52, 13, TAlignment::RightJustify, {-2, 5, 52, 13}},             // the right edge stays at 50
      {52, 13, TAlignment::Center, {4, 5, 52, 13}},                    // the centre stays at 30
      {35, 16, TAlignment::LeftJustify, {10, 5, 40, 16}},              // taller text: the top stays
  };
  for (const TCase& c : cases)
    EXPECT_EQ(GrowToFit(box, c.textWidth, c.textHeight, c.alignment), c.grown) << c.textWidth << 'x' << c.textHeight;
}

}  // namespace
