#pragma once
// A small SVG writer: the few shapes a chart needs, in user units of one pixel, texts in UTF-8.
#include <string>
#include <utility>
#include <vector>

class TSvg {
 public:
  using TPoint = std::pair<double, double>;
  enum class TAnchor { Start, Middle, End };

  TSvg(double width, double height);

  // stroke and fill: SVG colours ("#1f77b4", "none"); dash: an SVG dash array, empty for a full line.
  void Line(TPoint from, TPoint to, const std::string& stroke, double width = 1, const std::string& dash = "");
  void Polyline(const std::vector<TPoint>& points, const std::string& stroke, double width);
  void Polygon(const std::vector<TPoint>& points, const std::string& fill, double opacity);
  void Rect(TPoint corner, double width, double height, const std::string& stroke, const std::string& fill);
  void Circle(TPoint centre, double radius, const std::string& stroke, const std::string& fill, double width = 1);
  // rotate: degrees about the anchor point (-90 for a vertical axis title).
  void Text(TPoint at, const std::string& utf8, double size, TAnchor anchor = TAnchor::Start,
            const std::string& fill = "#000", bool bold = false, double rotate = 0);

  // Shapes drawn until EndGroup belong together; attributes: further SVG attributes of the group, as
  // written (class="…" data-module="…"), for whoever reads the picture.
  void BeginGroup(const std::string& attributes);
  void EndGroup();

  // The whole document.
  std::string Document() const;

 private:
  double Width, Height;
  std::string Body;
};
