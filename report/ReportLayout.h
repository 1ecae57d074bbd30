#pragma once
// A built report: pages of positioned items with their texts resolved. Millimetres, origin at the
// top left corner of the page, y downwards. Renderers (PDF, preview, printer) draw exactly this.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct TReportColor {
  std::uint8_t R = 0, G = 0, B = 0;
  bool operator==(const TReportColor&) const = default;
};

enum class TLineDash { Solid, Dash, DashDot };
enum class THorzAlign { Left, Center, Right };
enum class TVertAlign { Top, Middle, Bottom };

struct TReportFont {
  std::string Name = "Arial";
  double Size = 10;                     // points
  bool Bold = false, Italic = false;
  bool operator==(const TReportFont&) const = default;
};

struct TReportPen {
  double Width = 0.25;                  // mm
  TLineDash Dash = TLineDash::Solid;
  TReportColor Color;
  bool operator==(const TReportPen&) const = default;
};

struct TReportPoint {
  double X = 0, Y = 0;
};

struct TFrameSides {
  bool Left = false, Top = false, Right = false, Bottom = false;
  bool Any() const { return Left || Top || Right || Bottom; }
};

struct TTextItem {
  double X = 0, Y = 0, W = 0, H = 0;
  std::string Text;                     // "\n" breaks a line
  TReportFont Font;
  TReportColor Color;
  THorzAlign Align = THorzAlign::Left;
  TVertAlign Valign = TVertAlign::Middle;
  bool Wrap = false;                    // break at blanks to fit the width
  double Padding = 1;                   // mm between frame and text
  TFrameSides Frame;
  TReportPen FramePen;
  bool Filled = false;
  TReportColor Fill;
};

struct TPolylineItem {                  // two points make a line
  std::vector<TReportPoint> Points;
  bool Closed = false;
  TReportPen Pen;
  bool Filled = false;
  TReportColor Fill;
};

struct TArcItem {                       // a full circle when sweep is 360
  TReportPoint Centre;
  double Radius = 0;
  double Start = 0, Sweep = 360;        // degrees, counter-clockwise on the page from 3 o'clock
  TReportPen Pen;
};

using TReportItem = std::variant<TTextItem, TPolylineItem, TArcItem>;

struct TReportPage {
  double Width = 210, Height = 297;
  std::vector<TReportItem> Items;
};

struct TReportLayout {
  std::vector<TReportPage> Pages;
};
