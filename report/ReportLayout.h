#pragma once
// A built report: pages of positioned items with their texts resolved. Millimetres, origin at the
// top left corner of the page, y downwards. Renderers (PDF, preview, printer) draw exactly this.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct TReportColor {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const TReportColor&) const = default;
};

enum class TLineDash { Solid, Dash, DashDot };
enum class THorzAlign { Left, Center, Right };
enum class TVertAlign { Top, Middle, Bottom };

struct TReportFont {
  std::string name = "Arial";
  double size = 10;                     // points
  bool bold = false, italic = false;
  bool operator==(const TReportFont&) const = default;
};

struct TReportPen {
  double width = 0.25;                  // mm
  TLineDash dash = TLineDash::Solid;
  TReportColor color;
  bool operator==(const TReportPen&) const = default;
};

struct TReportPoint {
  double x = 0, y = 0;
};

struct TFrameSides {
  bool left = false, top = false, right = false, bottom = false;
  bool any() const { return left || top || right || bottom; }
};

struct TTextItem {
  double x = 0, y = 0, w = 0, h = 0;
  std::string text;                     // Windows-1251; "\n" breaks a line
  TReportFont font;
  TReportColor color;
  THorzAlign align = THorzAlign::Left;
  TVertAlign valign = TVertAlign::Middle;
  bool wrap = false;                    // break at blanks to fit the width
  double padding = 1;                   // mm between frame and text
  TFrameSides frame;
  TReportPen framePen;
  bool filled = false;
  TReportColor fill;
};

struct TPolylineItem {                  // two points make a line
  std::vector<TReportPoint> points;
  bool closed = false;
  TReportPen pen;
  bool filled = false;
  TReportColor fill;
};

struct TArcItem {                       // a full circle when sweep is 360
  TReportPoint centre;
  double radius = 0;
  double start = 0, sweep = 360;        // degrees, counter-clockwise on the page from 3 o'clock
  TReportPen pen;
};

using TReportItem = std::variant<TTextItem, TPolylineItem, TArcItem>;

struct TReportPage {
  double width = 210, height = 297;
  std::vector<TReportItem> items;
};

struct TReportLayout {
  std::vector<TReportPage> pages;
};
