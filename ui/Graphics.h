#pragma once
// Colours, fonts, pictures and a drawing surface for custom-painted controls.
#include <cstdint>
#include <string>

namespace ui {

// 0x00BBGGRR; system colours carry the high bit and the Windows colour index.
using TColor = std::uint32_t;
constexpr TColor RGBColor(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }
constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF, clRed = 0x0000FF, clBlue = 0xFF0000,
                 clNavy = 0x800000, clYellow = 0x00FFFF, clGray = 0x808080, clSilver = 0xC0C0C0;
constexpr TColor clSystemBit = 0x80000000u;
constexpr TColor clWindow = clSystemBit | 5, clWindowText = clSystemBit | 8, clBtnFace = clSystemBit | 15,
                 clBtnShadow = clSystemBit | 16, clHighlight = clSystemBit | 13,
                 clHighlightText = clSystemBit | 14, clDefault = 0x20000000u;
constexpr bool IsSystemColor(TColor c) { return (c & clSystemBit) != 0; }

enum class TFontCharset : std::uint8_t { Default = 1, Russian = 204 };

class TFont {
 public:
  std::string Name = "MS Sans Serif";
  int Size() const;                       // points at 96 dpi
  void SetSize(int points);
  int Height() const { return FHeight; }  // character height in pixels
  void SetHeight(int pixels) { FHeight = pixels; }
  bool Bold = false, Italic = false, Underline = false;
  TColor Color = clWindowText;
  TFontCharset Charset = TFontCharset::Default;
  bool operator==(const TFont&) const = default;

 private:
  int FHeight = 11;                       // 8 points
};

// A bitmap named by where it comes from; the back end loads it when it draws.
class TPicture {
 public:
  enum class TSource { None, Resource, File };
  void LoadFromResource(const std::string& resourceName);  // a BITMAP resource of the running module
  void LoadFromFile(const std::string& path);
  void Clear();
  TSource Source() const { return FSource; }
  const std::string& Location() const { return FLocation; }
  bool Empty() const { return FSource == TSource::None; }
  bool operator==(const TPicture&) const = default;

 private:
  TSource FSource = TSource::None;
  std::string FLocation;
};

// Drawing surface handed to OnPaint handlers (and to printing). Coordinates in pixels.
class TCanvas {
 public:
  virtual ~TCanvas() = default;
  TFont Font;
  TColor PenColor = clBlack;
  int PenWidth = 1;
  TColor BrushColor = clWhite;
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;   // outline in pen, inside in brush
  virtual void FillRect(int left, int top, int right, int bottom) = 0;    // brush only
};

}  // namespace ui
