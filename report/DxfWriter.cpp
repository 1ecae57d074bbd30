#include "report/DxfWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

constexpr double kDeg = 180 / std::numbers::pi;

// Layers in the order they are listed, with their colour numbers and line types.
constexpr struct {
  TDriveLayer Layer;
  int Colour;
  const char* LineType;
} kLayers[] = {
    {TDriveLayer::Pitch, 1, "DASHDOT"}, {TDriveLayer::Pulley, 7, "CONTINUOUS"}, {TDriveLayer::Teeth, 7, "CONTINUOUS"},
    {TDriveLayer::Belt, 5, "CONTINUOUS"}, {TDriveLayer::Centre, 1, "CENTER"},   {TDriveLayer::Dim, 3, "CONTINUOUS"},
    {TDriveLayer::Text, 7, "CONTINUOUS"}, {TDriveLayer::Side, 7, "CONTINUOUS"},
};

// Line types in millimetres: a dash, a gap, a dot, a gap; a long and a short dash for centre lines.
constexpr struct {
  const char* Name;
  const char* Description;
  double Pattern[4];
  int Elements;
} kLineTypes[] = {
    {"CONTINUOUS", "Solid line", {}, 0},
    {"DASHDOT", "Dash dot __ . __ . __", {12, -3, 0, -3}, 4},
    {"CENTER", "Center ____ _ ____ _", {24, -3, 6, -3}, 4},
};

std::string Real(double v) {
  if (std::abs(v) < 1e-12) v = 0;
  char buffer[40];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15).ptr;
  std::string s(buffer, end);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

struct TBox {
  double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  void add(TDrivePoint p) { x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y); }
  void add(TDrivePoint c, double r) { add({c.x - r, c.y - r}), add({c.x + r, c.y + r}); }
  bool empty() const { return x0 > x1; }
};

// Group codes into text, with the handles of the objects as they are made.
class TDxfText {
 public:
  void g(int code, const std::string& value) {
    FText += std::to_string(code);
    FText += "\r\n";
    FText += value;
    FText += "\r\n";
  }
  void g(int code, const char* value) { g(code, std::string(value)); }
  void g(int code, int value) { g(code, std::to_string(value)); }
  void r(int code, double value) { g(code, Real(value)); }
  void point(int code, TDrivePoint p) { r(code, p.x), r(code + 10, p.y), r(code + 20, 0); }
  std::string& text() { return FText; }

 private:
  std::string FText;
};

class THandles {
 public:
  std::string next() {
    char buffer[20];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, FNext++, 16).ptr;
    std::string s(buffer, end);
    for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return s;
  }
  std::string seed() const {
    char buffer[20];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, FNext, 16).ptr;
    std::string s(buffer, end);
    for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return s;
  }

 private:
  unsigned FNext = 0x20;
};

struct TDimensionBlock {
  std::string name, recordHandle;
  const TDriveDimension* dimension;
  TDriveLayer layer;
};

class TDxfWriter {
 public:
  explicit TDxfWriter(const TDriveModel& model) : M(model), H(model.textHeight > 0 ? model.textHeight : 3.5) {}

  std::string write() {
    // Handles of the tables, records and dictionaries the others name.
    FBlockTable = FHandles.next(), FModelRecord = FHandles.next(), FPaperRecord = FHandles.next();
    FStyle = FHandles.next(), FRootDictionary = FHandles.next(), FLayoutDictionary = FHandles.next();
    FModelLayout = FHandles.next(), FPaperLayout = FHandles.next();
    int dimensions = 0;
    for (const auto& e : M.entities)
      if (auto* d = std::get_if<TDriveDimension>(&e.shape))
        FDimensions.push_back({"*D" + std::to_string(++dimensions), FHandles.next(), d, LayerOf(e.part)});

    TDxfText body;
    classes(body);
    tables(body);
    blocks(body);
    entities(body);
    objects(body);
    body.g(0, "EOF");

    TDxfText out;
    header(out);
    return out.text() + body.text();
  }

 private:
  void header(TDxfText& d) {
    TBox box = extents();
    if (box.empty()) box.add({0, 0});
    d.g(0, "SECTION"), d.g(2, "HEADER");
    auto var = [&](const char* name) { d.g(9, name); };
    var("$ACADVER"), d.g(1, "AC1015");
    var("$ACADMAINTVER"), d.g(70, 6);
    var("$DWGCODEPAGE"), d.g(3, "ANSI_1251");
    var("$INSBASE"), d.point(10, {0, 0});
    var("$EXTMIN"), d.point(10, {box.x0, box.y0});
    var("$EXTMAX"), d.point(10, {box.x1, box.y1});
    var("$LIMMIN"), d.r(10, box.x0), d.r(20, box.y0);
    var("$LIMMAX"), d.r(10, box.x1), d.r(20, box.y1);
    var("$LTSCALE"), d.r(40, 1);
    var("$TEXTSTYLE"), d.g(7, "Standard");
    var("$CLAYER"), d.g(8, "0");
    var("$DIMSTYLE"), d.g(2, "Standard");
    var("$DIMTXT"), d.r(40, H);
    var("$LUNITS"), d.g(70, 2);
    var("$LUPREC"), d.g(70, 3);
    var("$INSUNITS"), d.g(70, 4);
    var("$MEASUREMENT"), d.g(70, 1);
    var("$HANDSEED"), d.g(5, FHandles.seed());
    d.g(0, "ENDSEC");
  }

  TBox extents() const {
    TBox box;
    for (const auto& e : M.entities) {
      std::visit(
          [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, TDriveLine>) box.add(s.a), box.add(s.b);
            else if constexpr (std::is_same_v<T, TDriveCircle> || std::is_same_v<T, TDriveArc>) box.add(s.centre, s.radius);
            else if constexpr (std::is_same_v<T, TDrivePolyline>) for (auto p : s.points) box.add(p);
            else if constexpr (std::is_same_v<T, TDriveText>) box.add(s.at), box.add({s.at.x, s.at.y + s.height});
            else box.add(s.from), box.add(s.to), box.add(s.lineAt);
          },
          e.shape);
    }
    return box;
  }

  void classes(TDxfText& d) { d.g(0, "SECTION"), d.g(2, "CLASSES"), d.g(0, "ENDSEC"); }

  // A table's head; its records name it as their owner.
  std::string table(TDxfText& d, const char* name, int count, const std::string& handle = {}) {
    const std::string h = handle.empty() ? FHandles.next() : handle;
    d.g(0, "TABLE"), d.g(2, name), d.g(5, h), d.g(330, "0"), d.g(100, "AcDbSymbolTable"), d.g(70, count);
    return h;
  }
  void record(TDxfText& d, const char* kind, const char* subclass, const std::string& owner,
              const std::string& handle = {}) {
    d.g(0, kind), d.g(std::string(kind) == "DIMSTYLE" ? 105 : 5, handle.empty() ? FHandles.next() : handle);
    d.g(330, owner), d.g(100, "AcDbSymbolTableRecord"), d.g(100, subclass);
  }

  void tables(TDxfText& d) {
    d.g(0, "SECTION"), d.g(2, "TABLES");
    TBox box = extents();
    if (box.empty()) box.add({0, 0});
    std::string t = table(d, "VPORT", 1);
    record(d, "VPORT", "AcDbViewportTableRecord", t);
    d.g(2, "*ACTIVE"), d.g(70, 0);
    d.r(10, 0), d.r(20, 0), d.r(11, 1), d.r(21, 1);
    d.r(12, (box.x0 + box.x1) / 2), d.r(22, (box.y0 + box.y1) / 2);
    d.r(13, 0), d.r(23, 0), d.r(14, 10), d.r(24, 10), d.r(15, 10), d.r(25, 10);
    d.r(16, 0), d.r(26, 0), d.r(36, 1), d.r(17, 0), d.r(27, 0), d.r(37, 0);
    d.r(40, std::max(box.y1 - box.y0, (box.x1 - box.x0) / 1.5) * 1.1), d.r(41, 1.5), d.r(42, 50);
    d.r(43, 0), d.r(44, 0), d.r(50, 0), d.r(51, 0);
    d.g(71, 0), d.g(72, 100), d.g(73, 1), d.g(74, 3), d.g(75, 0), d.g(76, 0), d.g(77, 0), d.g(78, 0);
    d.g(0, "ENDTAB");

    t = table(d, "LTYPE", int(std::size(kLineTypes)) + 2);
    for (const char* name : {"ByBlock", "ByLayer"}) {
      record(d, "LTYPE", "AcDbLinetypeTableRecord", t);
      d.g(2, name), d.g(70, 0), d.g(3, ""), d.g(72, 65), d.g(73, 0), d.r(40, 0);
    }
    for (const auto& lt : kLineTypes) {
      record(d, "LTYPE", "AcDbLinetypeTableRecord", t);
      d.g(2, lt.Name), d.g(70, 0), d.g(3, lt.Description), d.g(72, 65), d.g(73, lt.Elements);
      double total = 0;
      for (int i = 0; i < lt.Elements; ++i) total += std::abs(lt.Pattern[i]);
      d.r(40, total);
      for (int i = 0; i < lt.Elements; ++i) d.r(49, lt.Pattern[i]), d.g(74, 0);
    }
    d.g(0, "ENDTAB");

    t = table(d, "LAYER", int(std::size(kLayers)) + 1);
    auto layer = [&](const char* name, int colour, const char* lineType) {
      record(d, "LAYER", "AcDbLayerTableRecord", t);
      d.g(2, name), d.g(70, 0), d.g(62, colour), d.g(6, lineType), d.g(370, -3);
    };
    layer("0", 7, "CONTINUOUS");
    for (const auto& l : kLayers) layer(LayerName(l.Layer), l.Colour, l.LineType);
    d.g(0, "ENDTAB");

    t = table(d, "STYLE", 1);
    record(d, "STYLE", "AcDbTextStyleTableRecord", t, FStyle);
    d.g(2, "Standard"), d.g(70, 0), d.r(40, 0), d.r(41, 1), d.r(50, 0), d.g(71, 0), d.r(42, H);
    d.g(3, "arial.ttf"), d.g(4, "");
    d.g(0, "ENDTAB");

    table(d, "VIEW", 0), d.g(0, "ENDTAB");
    table(d, "UCS", 0), d.g(0, "ENDTAB");

    t = table(d, "APPID", 1);
    record(d, "APPID", "AcDbRegAppTableRecord", t);
    d.g(2, "ACAD"), d.g(70, 0);
    d.g(0, "ENDTAB");

    t = table(d, "DIMSTYLE", 1);
    d.g(100, "AcDbDimStyleTable");
    record(d, "DIMSTYLE", "AcDbDimStyleTableRecord", t);
    d.g(2, "Standard"), d.g(70, 0);
    d.r(40, 1);             // DIMSCALE: the sizes below are the drawing's own
    d.r(41, 0.7 * H);       // DIMASZ, arrow size
    d.r(42, 0.3 * H);       // DIMEXO, gap between the object and an extension line
    d.r(44, 0.4 * H);       // DIMEXE, extension beyond the dimension line
    d.r(140, H);            // DIMTXT
    d.r(147, 0.25 * H);     // DIMGAP
    d.g(77, 1);             // DIMTAD: text above the line
    d.g(78, 8);             // DIMZIN: no trailing zeros
    d.g(271, 3);            // DIMDEC
    d.g(340, FStyle);
    d.g(0, "ENDTAB");

    table(d, "BLOCK_RECORD", 2 + int(FDimensions.size()), FBlockTable);
    record(d, "BLOCK_RECORD", "AcDbBlockTableRecord", FBlockTable, FModelRecord);
    d.g(2, "*Model_Space"), d.g(340, FModelLayout);
    record(d, "BLOCK_RECORD", "AcDbBlockTableRecord", FBlockTable, FPaperRecord);
    d.g(2, "*Paper_Space"), d.g(340, FPaperLayout);
    for (const auto& b : FDimensions) {
      record(d, "BLOCK_RECORD", "AcDbBlockTableRecord", FBlockTable, b.recordHandle);
      d.g(2, b.name);
    }
    d.g(0, "ENDTAB");
    d.g(0, "ENDSEC");
  }

  void entityHead(TDxfText& d, const char* kind, const std::string& owner, const char* layer, bool paper = false) {
    d.g(0, kind), d.g(5, FHandles.next()), d.g(330, owner), d.g(100, "AcDbEntity");
    if (paper) d.g(67, 1);
    d.g(8, layer);
  }

  void block(TDxfText& d, const std::string& name, const std::string& record, bool paper, int flags,
             const std::function<void()>& content) {
    entityHead(d, "BLOCK", record, "0", paper);
    d.g(100, "AcDbBlockBegin"), d.g(2, name), d.g(70, flags), d.point(10, {0, 0}), d.g(3, name), d.g(1, "");
    content();
    entityHead(d, "ENDBLK", record, "0", paper);
    d.g(100, "AcDbBlockEnd");
  }

  void blocks(TDxfText& d) {
    d.g(0, "SECTION"), d.g(2, "BLOCKS");
    block(d, "*Model_Space", FModelRecord, false, 0, [] {});
    block(d, "*Paper_Space", FPaperRecord, true, 0, [] {});
    for (const auto& b : FDimensions)
      block(d, b.name, b.recordHandle, false, 1, [&] { dimensionPicture(d, b); });
    d.g(0, "ENDSEC");
  }

  // Where a dimension's parts lie: the feet of its extension lines on its line, its direction.
  struct TDimensionFrame {
    TDrivePoint foot1, foot2, along, across;
  };
  static TDimensionFrame Frame(const TDriveDimension& dim) {
    const double t = dim.angle / kDeg;
    TDimensionFrame f;
    f.along = {std::cos(t), std::sin(t)};
    f.across = {-f.along.y, f.along.x};
    auto foot = [&](TDrivePoint p) {
      // p moved across to the dimension line through lineAt.
      const double off = (dim.lineAt.x - p.x) * f.across.x + (dim.lineAt.y - p.y) * f.across.y;
      return TDrivePoint{p.x + off * f.across.x, p.y + off * f.across.y};
    };
    f.foot1 = foot(dim.from), f.foot2 = foot(dim.to);
    return f;
  }

  // The picture AutoCAD keeps of a dimension: extension lines, the line with its arrows, the text.
  void dimensionPicture(TDxfText& d, const TDimensionBlock& b) {
    const TDriveDimension& dim = *b.dimension;
    const TDimensionFrame f = Frame(dim);
    const char* layer = LayerName(b.layer);
    auto line = [&](TDrivePoint p, TDrivePoint q) {
      entityHead(d, "LINE", b.recordHandle, layer);
      d.g(100, "AcDbLine"), d.point(10, p), d.point(11, q);
    };
    for (auto [object, foot] : {std::pair{dim.from, f.foot1}, {dim.to, f.foot2}}) {
      const double dx = foot.x - object.x, dy = foot.y - object.y, length = std::hypot(dx, dy);
      if (length < 1e-9) continue;
      const TDrivePoint unit{dx / length, dy / length};
      const double start = std::min(0.3 * H, length);
      line({object.x + unit.x * start, object.y + unit.y * start},
           {foot.x + unit.x * 0.4 * H, foot.y + unit.y * 0.4 * H});
    }
    line(f.foot1, f.foot2);
    // Arrows inside the extension lines, pointing at them.
    const double sign = (f.foot2.x - f.foot1.x) * f.along.x + (f.foot2.y - f.foot1.y) * f.along.y >= 0 ? 1 : -1;
    const double size = 0.7 * H;
    for (auto [tip, dir] : {std::pair{f.foot1, -sign}, {f.foot2, sign}}) {
      const TDrivePoint base{tip.x - dir * f.along.x * size, tip.y - dir * f.along.y * size};
      const TDrivePoint w{f.across.x * size / 6, f.across.y * size / 6};
      entityHead(d, "SOLID", b.recordHandle, layer);
      d.g(100, "AcDbTrace");
      d.point(10, tip), d.point(11, tip), d.point(12, {base.x + w.x, base.y + w.y}), d.point(13, {base.x - w.x, base.y - w.y});
    }
    const TDrivePoint text = textPoint(dim, f);
    entityHead(d, "TEXT", b.recordHandle, layer);
    d.g(100, "AcDbText"), d.point(10, text), d.r(40, H), d.g(1, shownText(dim)), d.r(50, dim.angle), d.g(7, "Standard");
    d.g(72, 1), d.point(11, text), d.g(100, "AcDbText"), d.g(73, 0);
  }

  TDrivePoint textPoint(const TDriveDimension&, const TDimensionFrame& f) const {
    const double lift = 0.25 * H;
    return {(f.foot1.x + f.foot2.x) / 2 + f.across.x * lift, (f.foot1.y + f.foot2.y) / 2 + f.across.y * lift};
  }
  static std::string shownText(const TDriveDimension& dim) { return (dim.diameter ? "%%c" : "") + dim.Text(); }

  void entities(TDxfText& d) {
    d.g(0, "SECTION"), d.g(2, "ENTITIES");
    std::size_t dimension = 0;
    for (const auto& e : M.entities) {
      const char* layer = LayerName(LayerOf(e.part));
      std::visit(
          [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, TDriveLine>) {
              entityHead(d, "LINE", FModelRecord, layer);
              d.g(100, "AcDbLine"), d.point(10, s.a), d.point(11, s.b);
            } else if constexpr (std::is_same_v<T, TDriveCircle>) {
              entityHead(d, "CIRCLE", FModelRecord, layer);
              d.g(100, "AcDbCircle"), d.point(10, s.centre), d.r(40, s.radius);
            } else if constexpr (std::is_same_v<T, TDriveArc>) {
              entityHead(d, "ARC", FModelRecord, layer);
              d.g(100, "AcDbCircle"), d.point(10, s.centre), d.r(40, s.radius);
              d.g(100, "AcDbArc"), d.r(50, Normal(s.start)), d.r(51, Normal(s.start + s.sweep));
            } else if constexpr (std::is_same_v<T, TDrivePolyline>) {
              entityHead(d, "LWPOLYLINE", FModelRecord, layer);
              d.g(100, "AcDbPolyline"), d.g(90, int(s.points.size())), d.g(70, s.closed ? 1 : 0);
              for (auto p : s.points) d.r(10, p.x), d.r(20, p.y);
            } else if constexpr (std::is_same_v<T, TDriveText>) {
              entityHead(d, "TEXT", FModelRecord, layer);
              d.g(100, "AcDbText"), d.point(10, s.at), d.r(40, s.height), d.g(1, s.text), d.g(7, "Standard");
              d.g(100, "AcDbText");
            } else {
              dimensionEntity(d, FDimensions.at(dimension++), layer);
            }
          },
          e.shape);
    }
    d.g(0, "ENDSEC");
  }

  void dimensionEntity(TDxfText& d, const TDimensionBlock& b, const char* layer) {
    const TDriveDimension& dim = *b.dimension;
    const TDimensionFrame f = Frame(dim);
    entityHead(d, "DIMENSION", FModelRecord, layer);
    d.g(100, "AcDbDimension"), d.g(2, b.name), d.point(10, f.foot2), d.point(11, textPoint(dim, f));
    d.g(70, 32), d.g(1, dim.diameter ? "%%c<>" : "<>"), d.g(3, "Standard"), d.r(42, dim.Measured());
    d.g(100, "AcDbAlignedDimension"), d.point(13, dim.from), d.point(14, dim.to), d.r(50, dim.angle);
    d.g(100, "AcDbRotatedDimension");
  }

  static double Normal(double degrees) {
    double v = std::fmod(degrees, 360);
    return v < 0 ? v + 360 : v;
  }

  void objects(TDxfText& d) {
    d.g(0, "SECTION"), d.g(2, "OBJECTS");
    const std::string groups = FHandles.next();
    d.g(0, "DICTIONARY"), d.g(5, FRootDictionary), d.g(330, "0"), d.g(100, "AcDbDictionary"), d.g(281, 1);
    d.g(3, "ACAD_GROUP"), d.g(350, groups), d.g(3, "ACAD_LAYOUT"), d.g(350, FLayoutDictionary);
    d.g(0, "DICTIONARY"), d.g(5, groups), d.g(330, FRootDictionary), d.g(100, "AcDbDictionary"), d.g(281, 1);
    d.g(0, "DICTIONARY"), d.g(5, FLayoutDictionary), d.g(330, FRootDictionary), d.g(100, "AcDbDictionary"), d.g(281, 1);
    d.g(3, "Layout1"), d.g(350, FPaperLayout), d.g(3, "Model"), d.g(350, FModelLayout);
    layout(d, FModelLayout, "Model", 0, FModelRecord);
    layout(d, FPaperLayout, "Layout1", 1, FPaperRecord);
    d.g(0, "ENDSEC");
  }

  void layout(TDxfText& d, const std::string& handle, const char* name, int order, const std::string& record) {
    d.g(0, "LAYOUT"), d.g(5, handle), d.g(330, FLayoutDictionary);
    d.g(100, "AcDbPlotSettings"), d.g(1, ""), d.g(2, "none_device"), d.g(4, "ISO_A3_(420.00_x_297.00_MM)"), d.g(6, "");
    for (int code = 40; code <= 47; ++code) d.r(code, 0);
    d.r(48, 0), d.r(49, 0), d.r(140, 0), d.r(141, 0), d.r(142, 1), d.r(143, 1);
    d.g(70, order == 0 ? 1024 : 0), d.g(72, 1), d.g(73, 0), d.g(74, 5), d.g(7, ""), d.g(75, 16);
    d.r(147, 1), d.r(148, 0), d.r(149, 0);
    d.g(100, "AcDbLayout"), d.g(1, name), d.g(70, 1), d.g(71, order);
    d.r(10, 0), d.r(20, 0), d.r(11, 420), d.r(21, 297), d.point(12, {0, 0});
    d.point(14, {0, 0}), d.point(15, {0, 0}), d.r(146, 0), d.point(13, {0, 0});
    d.point(16, {1, 0}), d.point(17, {0, 1}), d.g(76, 0), d.g(330, record);
  }

  const TDriveModel& M;
  const double H;
  THandles FHandles;
  std::string FBlockTable, FModelRecord, FPaperRecord, FStyle, FRootDictionary, FLayoutDictionary, FModelLayout,
      FPaperLayout;
  std::vector<TDimensionBlock> FDimensions;
};

}  // namespace

std::string DriveDxf(const TDriveModel& model) { return TDxfWriter(model).write(); }
