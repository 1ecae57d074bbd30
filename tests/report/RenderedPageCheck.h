/*
 * Builds a small fixed page of lines, arcs, a filled box and texts, and checks a rendering of it
 * through a callback that gives the colour at a point in mm. The two functions belong together:
 * the probes are worked out from the coordinates of the page's items, so moving an item means
 * moving its probes too.
 */
#pragma once
// One page that every renderer of reports must draw alike, and what must be inked where on it.
#include <gtest/gtest.h>

#include <functional>

#include "report/ReportLayout.h"

constexpr double CheckPxPerMm = 4;

inline TReportPage CheckPage() {
  TReportPage page;
  page.Width = 100, page.Height = 60;
  auto text = [&](double x, double y, double w, double h, const char* s, THorzAlign align) {
    TTextItem t;
    t.X = x, t.Y = y, t.W = w, t.H = h, t.Text = s, t.Align = align, t.Font.Size = 20;
    page.Items.push_back(t);
  };
  TPolylineItem line;
  line.Points = {{5, 10}, {45, 10}}, line.Pen.Width = 0.5;
  page.Items.push_back(line);
  TArcItem arc;
  arc.Centre = {25, 35}, arc.Radius = 10, arc.Start = 0, arc.Sweep = 90, arc.Pen.Width = 0.5;
  page.Items.push_back(arc);
  arc.Centre = {75, 48}, arc.Radius = 8, arc.Sweep = -90;   // clockwise: the lower right quarter
  page.Items.push_back(arc);
  TPolylineItem box;
  box.Points = {{50, 5}, {60, 5}, {60, 15}, {50, 15}}, box.Closed = true, box.Filled = true, box.Fill = {255, 0, 0};
  page.Items.push_back(box);
  text(50, 20, 45, 12, "Ж1", THorzAlign::Right);
  text(5, 48, 10, 10, "ШШШШШШШШ", THorzAlign::Left);
  return page;
}

// pixel: the colour the renderer left at a place given in mm.
inline void CheckRenderedPage(const std::function<TReportColor(double x, double y)>& pixel) {
  auto inked = [&](double x, double y) { return pixel(x, y) != TReportColor{255, 255, 255}; };
  auto anyInk = [&](double x0, double y0, double x1, double y1) {
    // Steps by one pixel, 1 / 4 = 0.25 mm, so a thin stroke is not stepped over; the far edges are
    // left out.
    for (double y = y0; y < y1; y += 1 / CheckPxPerMm)
      for (double x = x0; x < x1; x += 1 / CheckPxPerMm)
        if (inked(x, y)) return true;
    return false;
  };
  EXPECT_TRUE(inked(25, 10));
  // The 0.5 mm pen inks y from 9.75 to 10.25, so 11.5 is clear of it.
  EXPECT_FALSE(inked(25, 11.5));
  // 7.07 is 10 * cos 45°, the middle of the quarter; y grows downwards, so up is minus.
  EXPECT_TRUE(inked(25 + 7.07, 35 - 7.07)) << "counter-clockwise from 3 o'clock: the upper right quarter";
  EXPECT_FALSE(inked(25 + 7.07, 35 + 7.07));
  EXPECT_FALSE(inked(25 - 7.07, 35 - 7.07));
  EXPECT_TRUE(inked(75 + 5.66, 48 + 5.66));
  EXPECT_FALSE(inked(75 + 5.66, 48 - 5.66));
  EXPECT_EQ(pixel(55, 10), (TReportColor{255, 0, 0}));
  EXPECT_TRUE(anyInk(72, 20, 95, 32)) << "right-aligned text in the right half";
  EXPECT_FALSE(anyInk(50, 20, 72, 32));
  EXPECT_TRUE(anyInk(5, 48, 15, 58));
  // Starts 0.5 mm right of the box, which ends at x = 15.
  EXPECT_FALSE(anyInk(15.5, 46, 60, 59.5)) << "a text is cut at its box";
}
