/*
 * Builds an SVG document as text: each drawing call appends an element to Body, and Document wraps
 * the result in the header and the page size. The order of calls is the painting order. Text
 * escapes its content, while colours, dash arrays and group attributes go in as given and must
 * already be valid there. Groups are plain opening and closing tags, so each BeginGroup needs its
 * EndGroup for the XML to be well formed.
 */
#include "tools/toothedbelt/Svg.h"

#include "i18n/text/NumberText.h"

namespace {

// Coordinates to a tenth of a pixel, with a point whatever the locale.
std::string N(double x) { return FormatFixed(0, 1, x); }

// Working byte by byte does not harm UTF-8: the four characters replaced are ASCII, and the bytes
// of a longer sequence never equal them. For example, a<b becomes a&lt;b.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
    }
  }
  return out;
}

// Gives the points as SVG expects them, a comma within a pair and a space between pairs: (10.5,
// 20.5) and (30.5, 5.5) become "10.5,20.5 30.5,5.5".
std::string Points(const std::vector<TSvg::TPoint>& points) {
  std::string text;
  for (const auto& [x, y] : points) {
    if (!text.empty()) text += ' ';
    text += N(x);
    text += ',';
    text += N(y);
  }
  return text;
}

}  // namespace

TSvg::TSvg(double width, double height) : Width(width), Height(height) {}

void TSvg::Line(TPoint from, TPoint to, const std::string& stroke, double width, const std::string& dash) {
  Body += "<line x1=\"" + N(from.first) + "\" y1=\"" + N(from.second) + "\" x2=\"" + N(to.first) + "\" y2=\"" +
          N(to.second) + "\" stroke=\"" + stroke + "\" stroke-width=\"" + N(width) + "\"" +
          (dash.empty() ? "" : " stroke-dasharray=\"" + dash + "\"") + "/>\n";
}

void TSvg::Polyline(const std::vector<TPoint>& points, const std::string& stroke, double width) {
  Body += "<polyline points=\"" + Points(points) + "\" fill=\"none\" stroke=\"" + stroke + "\" stroke-width=\"" +
          N(width) + "\" stroke-linejoin=\"round\"/>\n";
}

// Opacity gets two decimals of its own, because N would round 0.18 to 0.2.
void TSvg::Polygon(const std::vector<TPoint>& points, const std::string& fill, double opacity) {
  Body += "<polygon points=\"" + Points(points) + "\" fill=\"" + fill + "\" fill-opacity=\"" + FormatFixed(0, 2, opacity) +
          "\" stroke=\"none\"/>\n";
}

// corner is the top left one, as y grows downwards.
void TSvg::Rect(TPoint corner, double width, double height, const std::string& stroke, const std::string& fill) {
  Body += "<rect x=\"" + N(corner.first) + "\" y=\"" + N(corner.second) + "\" width=\"" + N(width) + "\" height=\"" +
          N(height) + "\" stroke=\"" + stroke + "\" fill=\"" + fill + "\"/>\n";
}

void TSvg::Circle(TPoint centre, double radius, const std::string& stroke, const std::string& fill, double width) {
  Body += "<circle cx=\"" + N(centre.first) + "\" cy=\"" + N(centre.second) + "\" r=\"" + N(radius) + "\" stroke=\"" +
          stroke + "\" stroke-width=\"" + N(width) + "\" fill=\"" + fill + "\"/>\n";
}

void TSvg::Text(TPoint at, const std::string& utf8, double size, TAnchor anchor, const std::string& fill, bool bold,
                double rotate) {
  // The names stand in the order of TAnchor, whose value is the index: a change to the enumeration
  // has to be made here as well.
  const char* anchors[] = {"start", "middle", "end"};
  // The rotation names the anchor point as its centre; with the angle alone SVG would turn the
  // text about the origin and carry it away from its place.
  Body += "<text x=\"" + N(at.first) + "\" y=\"" + N(at.second) + "\" font-size=\"" + N(size) + "\" text-anchor=\"" +
          anchors[static_cast<int>(anchor)] + "\" fill=\"" + fill + "\"" + (bold ? " font-weight=\"bold\"" : "") +
          (rotate != 0 ? " transform=\"rotate(" + N(rotate) + " " + N(at.first) + " " + N(at.second) + ")\"" : "") +
          ">" + Escaped(utf8) + "</text>\n";
}

void TSvg::BeginGroup(const std::string& attributes) { Body += "<g " + attributes + ">\n"; }

void TSvg::EndGroup() { Body += "</g>\n"; }

// Leaves Body as it is, so it can be called again after more shapes. The white rectangle stands
// before Body and so lies beneath everything drawn.
std::string TSvg::Document() const {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(Width) + "\" height=\"" + N(Height) +
         "\" viewBox=\"0 0 " + N(Width) + " " + N(Height) + "\" font-family=\"Arial, 'Liberation Sans', sans-serif\">\n"
         "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n" + Body + "</svg>\n";
}
