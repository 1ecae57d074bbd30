/*
 * Turns a drive model into the text of a DXF drawing in code page 1251. DriveDxf runs a TDxfWriter
 * over the model once; the writer first reserves the handles that sections name in one another,
 * then appends tables, blocks, entities and objects to a TDxfText as pairs of group code and
 * value. The header goes in front but is made last, because it needs the first handle still free.
 * Dimensions are collected before anything is written, since the tables, the blocks and the
 * entities refer to the same list. Text stays in UTF-8 until the whole file is assembled.
 */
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

#include "i18n/text/Cp1251.h"

namespace {

// Degrees in a radian. Angles come in degrees, so they are divided by it before a sine or cosine:
// 90 / Deg is pi / 2.
constexpr double Deg = 180 / std::numbers::pi;

// Layers in the order they are listed, with their colour numbers and line types.
constexpr struct {
  TDriveLayer Layer;
  int Colour;
  // Has to be one of the names in LineTypes: the layer's record refers to its line type by name.
  const char* LineType;
} Layers[] = {
    {TDriveLayer::Pitch, 1, "DASHDOT"}, {TDriveLayer::Pulley, 7, "CONTINUOUS"}, {TDriveLayer::Teeth, 7, "CONTINUOUS"},
    {TDriveLayer::Belt, 5, "CONTINUOUS"}, {TDriveLayer::Centre, 1, "CENTER"},   {TDriveLayer::Dim, 3, "CONTINUOUS"},
    {TDriveLayer::Text, 7, "CONTINUOUS"}, {TDriveLayer::Side, 7, "CONTINUOUS"},
};

// Line types in millimetres: a dash, a gap, a dot, a gap; a long and a short dash for centre lines.
constexpr struct {
  const char* Name;
  const char* Description;
  // Dashes are positive, gaps negative, a dot is 0. Elements tells how many of the four places
  // count, so a solid line has none.
  double Pattern[4];
  int Elements;
} LineTypes[] = {
    {"CONTINUOUS", "Solid line", {}, 0},
    {"DASHDOT", "Dash dot __ . __ . __", {12, -3, 0, -3}, 4},
    {"CENTER", "Center ____ _ ____ _", {24, -3, 6, -3}, 4},
};

// Writes up to 15 significant digits with a decimal point whatever the locale. Rounding noise
// below 1e-12, and a negative zero with it, becomes plain 0. A whole number gets ".0" to read as a
// real: 5 gives "5.0", while 12.5 and 1e+20 stay as they are.
std::string Real(double v) {
  if (std::abs(v) < 1e-12) v = 0;
  char buffer[40];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15).ptr;
  std::string s(buffer, end);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

// Starts inside out, so the first point added sets all four sides, and X0 > X1 holds until then.
// X0 has to stay the first member, as the other three are initialised from it.
struct TBox {
  double X0 = std::numeric_limits<double>::max(), Y0 = X0, X1 = -X0, Y1 = -X0;
  void Add(TDrivePoint p) { X0 = std::min(X0, p.X), Y0 = std::min(Y0, p.Y), X1 = std::max(X1, p.X), Y1 = std::max(Y1, p.Y); }
  void Add(TDrivePoint c, double r) { Add({c.X - r, c.Y - r}), Add({c.X + r, c.Y + r}); }
  bool Empty() const { return X0 > X1; }
};

// Group codes into text, with the handles of the objects as they are made.
class TDxfText {
 public:
  void G(int code, const std::string& value) {
    FText += std::to_string(code);
    FText += "\r\n";
    FText += value;
    FText += "\r\n";
  }
  void G(int code, const char* value) { G(code, std::string(value)); }
  void G(int code, int value) { G(code, std::to_string(value)); }
  // Has a name of its own because a double given to G would convert to the int overload and lose
  // its fraction, 3.5 becoming 3.
  void R(int code, double value) { G(code, Real(value)); }
  // The coordinates of one point lie 10 codes apart: code 11 gives x in 11, y in 21 and z, here 0,
  // in 31.
  void Point(int code, TDrivePoint p) { R(code, p.X), R(code + 10, p.Y), R(code + 20, 0); }
  std::string& Text() { return FText; }

 private:
  std::string FText;
};

// One counter serves tables, records, entities and objects alike, which keeps handles unique
// across the file. They are upper-case hexadecimal: "20" first, and "2A" after "29".
class THandles {
 public:
  std::string Next() {
    char buffer[20];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, FNext++, 16).ptr;
    std::string s(buffer, end);
    for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return s;
  }
  // The handle Next would give, without using it up. It is above the handles given out so far, so
  // it has to be read after the last call of Next.
  std::string Seed() const {
    char buffer[20];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, FNext, 16).ptr;
    std::string s(buffer, end);
    for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return s;
  }

 private:
  unsigned FNext = 0x20;
};

// Ties a dimension to the block that holds its picture. The block table, the BLOCKS section and
// the DIMENSION entity have to use the same Name and RecordHandle.
struct TDimensionBlock {
  std::string Name, RecordHandle;
  // Points into the model's own entities, so the model must stay unchanged while the writer works.
  const TDriveDimension* Dimension;
  TDriveLayer Layer;
};

// Good for one call of Write: a second one would add the dimensions to FDimensions again and
// repeat their names from *D1.
class TDxfWriter {
 public:
  // A text height of zero or less falls back to 3.5. Arrows, gaps and extensions are fractions of
  // H, so they follow it.
  explicit TDxfWriter(const TDriveModel& model) : M(model), H(model.TextHeight > 0 ? model.TextHeight : 3.5) {}

  std::string Write() {
    // Handles of the tables, records and dictionaries the others name.
    FBlockTable = FHandles.Next(), FModelRecord = FHandles.Next(), FPaperRecord = FHandles.Next();
    FStyle = FHandles.Next(), FRootDictionary = FHandles.Next(), FLayoutDictionary = FHandles.Next();
    FModelLayout = FHandles.Next(), FPaperLayout = FHandles.Next();
    int dimensions = 0;
    // Blocks are numbered from 1 in the order of the entities: *D1, *D2 and so on. Entities walks
    // the model again and takes them by position, so both loops must meet the dimensions in the
    // same order.
    for (const auto& e : M.Entities)
      if (auto* d = std::get_if<TDriveDimension>(&e.Shape))
        FDimensions.push_back({"*D" + std::to_string(++dimensions), FHandles.Next(), d, LayerOf(e.Part)});

    TDxfText body;
    Classes(body);
    Tables(body);
    Blocks(body);
    Entities(body);
    Objects(body);
    body.G(0, "EOF");

    // The header is made after the body, when no more handles will be asked for, and then joined
    // in front of it.
    TDxfText out;
    Header(out);
    return out.Text() + body.Text();
  }

 private:
  void Header(TDxfText& d) {
    TBox box = Extents();
    // An empty box still holds the largest double and its negative; a point at the origin turns
    // that into zero extents.
    if (box.Empty()) box.Add({0, 0});
    d.G(0, "SECTION"), d.G(2, "HEADER");
    auto var = [&](const char* name) { d.G(9, name); };
    var("$ACADVER"), d.G(1, "AC1015");
    var("$ACADMAINTVER"), d.G(70, 6);
    // Must name the code page DriveDxf converts to, or letters outside ASCII would be read
    // wrongly.
    var("$DWGCODEPAGE"), d.G(3, "ANSI_1251");
    var("$INSBASE"), d.Point(10, {0, 0});
    var("$EXTMIN"), d.Point(10, {box.X0, box.Y0});
    var("$EXTMAX"), d.Point(10, {box.X1, box.Y1});
    var("$LIMMIN"), d.R(10, box.X0), d.R(20, box.Y0);
    var("$LIMMAX"), d.R(10, box.X1), d.R(20, box.Y1);
    var("$LTSCALE"), d.R(40, 1);
    var("$TEXTSTYLE"), d.G(7, "Standard");
    var("$CLAYER"), d.G(8, "0");
    var("$DIMSTYLE"), d.G(2, "Standard");
    var("$DIMTXT"), d.R(40, H);
    var("$LUNITS"), d.G(70, 2);
    var("$LUPREC"), d.G(70, 3);
    var("$INSUNITS"), d.G(70, 4);
    var("$MEASUREMENT"), d.G(70, 1);
    var("$HANDSEED"), d.G(5, FHandles.Seed());
    d.G(0, "ENDSEC");
  }

  // A generous estimate for arcs, which count as full circles, and a rough one for text, which
  // counts by its anchor and height without its width.
  TBox Extents() const {
    TBox box;
    for (const auto& e : M.Entities) {
      std::visit(
          [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            // The last branch takes whatever the others leave, that is dimensions. A new kind of
            // shape needs a branch of its own here and in Entities.
            if constexpr (std::is_same_v<T, TDriveLine>) box.Add(s.A), box.Add(s.B);
            else if constexpr (std::is_same_v<T, TDriveCircle> || std::is_same_v<T, TDriveArc>) box.Add(s.Centre, s.Radius);
            else if constexpr (std::is_same_v<T, TDrivePolyline>) for (auto p : s.Points) box.Add(p);
            else if constexpr (std::is_same_v<T, TDriveText>) box.Add(s.At), box.Add({s.At.X, s.At.Y + s.Height});
            else box.Add(s.From), box.Add(s.To), box.Add(s.LineAt);
          },
          e.Shape);
    }
    return box;
  }

  void Classes(TDxfText& d) { d.G(0, "SECTION"), d.G(2, "CLASSES"), d.G(0, "ENDSEC"); }

  // A table's head; its records name it as their owner.
  std::string Table(TDxfText& d, const char* name, int count, const std::string& handle = {}) {
    // A handle is passed in when other objects had to name the table beforehand, as with
    // BLOCK_RECORD; otherwise a fresh one is taken. The caller's count has to match the records it
    // then writes.
    const std::string h = handle.empty() ? FHandles.Next() : handle;
    d.G(0, "TABLE"), d.G(2, name), d.G(5, h), d.G(330, "0"), d.G(100, "AcDbSymbolTable"), d.G(70, count);
    return h;
  }
  void Record(TDxfText& d, const char* kind, const char* subclass, const std::string& owner,
              const std::string& handle = {}) {
    // DIMSTYLE keeps its handle in group 105, since 5 has another use there. The name is made a
    // std::string because == on two char pointers would compare addresses.
    d.G(0, kind), d.G(std::string(kind) == "DIMSTYLE" ? 105 : 5, handle.empty() ? FHandles.Next() : handle);
    d.G(330, owner), d.G(100, "AcDbSymbolTableRecord"), d.G(100, subclass);
  }

  void Tables(TDxfText& d) {
    d.G(0, "SECTION"), d.G(2, "TABLES");
    TBox box = Extents();
    if (box.Empty()) box.Add({0, 0});
    std::string t = Table(d, "VPORT", 1);
    Record(d, "VPORT", "AcDbViewportTableRecord", t);
    d.G(2, "*ACTIVE"), d.G(70, 0);
    d.R(10, 0), d.R(20, 0), d.R(11, 1), d.R(21, 1);
    d.R(12, (box.X0 + box.X1) / 2), d.R(22, (box.Y0 + box.Y1) / 2);
    d.R(13, 0), d.R(23, 0), d.R(14, 10), d.R(24, 10), d.R(15, 10), d.R(25, 10);
    d.R(16, 0), d.R(26, 0), d.R(36, 1), d.R(17, 0), d.R(27, 0), d.R(37, 0);
    // The view's height, with a tenth to spare, at a width to height ratio of 1.5. A box 300 wide
    // and 100 high needs 300 / 1.5 = 200, so 220 is written and the view is 330 wide.
    d.R(40, std::max(box.Y1 - box.Y0, (box.X1 - box.X0) / 1.5) * 1.1), d.R(41, 1.5), d.R(42, 50);
    d.R(43, 0), d.R(44, 0), d.R(50, 0), d.R(51, 0);
    d.G(71, 0), d.G(72, 100), d.G(73, 1), d.G(74, 3), d.G(75, 0), d.G(76, 0), d.G(77, 0), d.G(78, 0);
    d.G(0, "ENDTAB");

    // Two more than the list, for ByBlock and ByLayer, which have no pattern.
    t = Table(d, "LTYPE", int(std::size(LineTypes)) + 2);
    for (const char* name : {"ByBlock", "ByLayer"}) {
      Record(d, "LTYPE", "AcDbLinetypeTableRecord", t);
      d.G(2, name), d.G(70, 0), d.G(3, ""), d.G(72, 65), d.G(73, 0), d.R(40, 0);
    }
    for (const auto& lt : LineTypes) {
      Record(d, "LTYPE", "AcDbLinetypeTableRecord", t);
      d.G(2, lt.Name), d.G(70, 0), d.G(3, lt.Description), d.G(72, 65), d.G(73, lt.Elements);
      double total = 0;
      // The pattern's full length takes gaps by their absolute value: DASHDOT gives 12 + 3 + 0 + 3
      // = 18.
      for (int i = 0; i < lt.Elements; ++i) total += std::abs(lt.Pattern[i]);
      d.R(40, total);
      for (int i = 0; i < lt.Elements; ++i) d.R(49, lt.Pattern[i]), d.G(74, 0);
    }
    d.G(0, "ENDTAB");

    t = Table(d, "LAYER", int(std::size(Layers)) + 1);
    // Sees t by reference, so it may be called only while t holds the LAYER table's handle.
    auto layer = [&](const char* name, int colour, const char* lineType) {
      Record(d, "LAYER", "AcDbLayerTableRecord", t);
      d.G(2, name), d.G(70, 0), d.G(62, colour), d.G(6, lineType), d.G(370, -3);
    };
    layer("0", 7, "CONTINUOUS");
    // Entities name their layer through LayerName too, so a layer in use has to be listed in
    // Layers to get a record.
    for (const auto& l : Layers) layer(LayerName(l.Layer), l.Colour, l.LineType);
    d.G(0, "ENDTAB");

    t = Table(d, "STYLE", 1);
    Record(d, "STYLE", "AcDbTextStyleTableRecord", t, FStyle);
    // A height of 0 in group 40 leaves the size to each text, which states its own.
    d.G(2, "Standard"), d.G(70, 0), d.R(40, 0), d.R(41, 1), d.R(50, 0), d.G(71, 0), d.R(42, H);
    d.G(3, "arial.ttf"), d.G(4, "");
    d.G(0, "ENDTAB");

    Table(d, "VIEW", 0), d.G(0, "ENDTAB");
    Table(d, "UCS", 0), d.G(0, "ENDTAB");

    t = Table(d, "APPID", 1);
    Record(d, "APPID", "AcDbRegAppTableRecord", t);
    d.G(2, "ACAD"), d.G(70, 0);
    d.G(0, "ENDTAB");

    t = Table(d, "DIMSTYLE", 1);
    d.G(100, "AcDbDimStyleTable");
    // The factors of H below are repeated in DimensionPicture and TextPoint. Change them together,
    // or a dimension will shift when the program reading the file redraws it. With H = 3.5 the
    // arrow is 2.45 long and the text gap 0.875.
    Record(d, "DIMSTYLE", "AcDbDimStyleTableRecord", t);
    d.G(2, "Standard"), d.G(70, 0);
    d.R(40, 1);             // DIMSCALE: the sizes below are the drawing's own
    d.R(41, 0.7 * H);       // DIMASZ, arrow size
    d.R(42, 0.3 * H);       // DIMEXO, gap between the object and an extension line
    d.R(44, 0.4 * H);       // DIMEXE, extension beyond the dimension line
    d.R(140, H);            // DIMTXT
    d.R(147, 0.25 * H);     // DIMGAP
    d.G(77, 1);             // DIMTAD: text above the line
    d.G(78, 8);             // DIMZIN: no trailing zeros
    d.G(271, 3);            // DIMDEC
    d.G(340, FStyle);
    d.G(0, "ENDTAB");

    Table(d, "BLOCK_RECORD", 2 + int(FDimensions.size()), FBlockTable);
    Record(d, "BLOCK_RECORD", "AcDbBlockTableRecord", FBlockTable, FModelRecord);
    d.G(2, "*Model_Space"), d.G(340, FModelLayout);
    Record(d, "BLOCK_RECORD", "AcDbBlockTableRecord", FBlockTable, FPaperRecord);
    d.G(2, "*Paper_Space"), d.G(340, FPaperLayout);
    for (const auto& b : FDimensions) {
      Record(d, "BLOCK_RECORD", "AcDbBlockTableRecord", FBlockTable, b.RecordHandle);
      d.G(2, b.Name);
    }
    d.G(0, "ENDTAB");
    d.G(0, "ENDSEC");
  }

  // Writes the groups common to entities, with a fresh handle. The caller has to go on with the
  // subclass marker and the entity's own groups.
  void EntityHead(TDxfText& d, const char* kind, const std::string& owner, const char* layer, bool paper = false) {
    d.G(0, kind), d.G(5, FHandles.Next()), d.G(330, owner), d.G(100, "AcDbEntity");
    if (paper) d.G(67, 1);
    d.G(8, layer);
  }

  // Whatever content writes must go to the same text, as it has to land between BLOCK and ENDBLK.
  void Block(TDxfText& d, const std::string& name, const std::string& record, bool paper, int flags,
             const std::function<void()>& content) {
    EntityHead(d, "BLOCK", record, "0", paper);
    d.G(100, "AcDbBlockBegin"), d.G(2, name), d.G(70, flags), d.Point(10, {0, 0}), d.G(3, name), d.G(1, "");
    content();
    EntityHead(d, "ENDBLK", record, "0", paper);
    d.G(100, "AcDbBlockEnd");
  }

  void Blocks(TDxfText& d) {
    d.G(0, "SECTION"), d.G(2, "BLOCKS");
    // Both spaces need a block even though it is empty: the drawing's shapes go into ENTITIES,
    // with the model space record as owner.
    Block(d, "*Model_Space", FModelRecord, false, 0, [] {});
    Block(d, "*Paper_Space", FPaperRecord, true, 0, [] {});
    for (const auto& b : FDimensions)
      Block(d, b.Name, b.RecordHandle, false, 1, [&] { DimensionPicture(d, b); });
    d.G(0, "ENDSEC");
  }

  // Where a dimension's parts lie: the feet of its extension lines on its line, its direction.
  struct TDimensionFrame {
    TDrivePoint Foot1, Foot2, Along, Across;
  };
  // Across is Along turned a quarter counter-clockwise. With Angle 0, From (0, 0) and LineAt (5,
  // 20) the offset is 20 and Foot1 is (0, 20); where along the line LineAt lies makes no
  // difference.
  static TDimensionFrame Frame(const TDriveDimension& dim) {
    const double t = dim.Angle / Deg;
    TDimensionFrame f;
    f.Along = {std::cos(t), std::sin(t)};
    f.Across = {-f.Along.Y, f.Along.X};
    auto foot = [&](TDrivePoint p) {
      // p moved across to the dimension line through LineAt.
      const double off = (dim.LineAt.X - p.X) * f.Across.X + (dim.LineAt.Y - p.Y) * f.Across.Y;
      return TDrivePoint{p.X + off * f.Across.X, p.Y + off * f.Across.Y};
    };
    f.Foot1 = foot(dim.From), f.Foot2 = foot(dim.To);
    return f;
  }

  // The picture AutoCAD keeps of a dimension: extension lines, the line with its arrows, the text.
  void DimensionPicture(TDxfText& d, const TDimensionBlock& b) {
    const TDriveDimension& dim = *b.Dimension;
    const TDimensionFrame f = Frame(dim);
    const char* layer = LayerName(b.Layer);
    auto line = [&](TDrivePoint p, TDrivePoint q) {
      EntityHead(d, "LINE", b.RecordHandle, layer);
      d.G(100, "AcDbLine"), d.Point(10, p), d.Point(11, q);
    };
    for (auto [object, foot] : {std::pair{dim.From, f.Foot1}, {dim.To, f.Foot2}}) {
      const double dx = foot.X - object.X, dy = foot.Y - object.Y, length = std::hypot(dx, dy);
      // The measured point already lies on the dimension line, so there is no extension line to
      // draw and no direction to divide out.
      if (length < 1e-9) continue;
      const TDrivePoint unit{dx / length, dy / length};
      // The gap is cut to the distance itself, so the line does not start beyond the foot when the
      // point is very close.
      const double start = std::min(0.3 * H, length);
      line({object.X + unit.X * start, object.Y + unit.Y * start},
           {foot.X + unit.X * 0.4 * H, foot.Y + unit.Y * 0.4 * H});
    }
    line(f.Foot1, f.Foot2);
    // Arrows inside the extension lines, pointing at them.
    const double sign = (f.Foot2.X - f.Foot1.X) * f.Along.X + (f.Foot2.Y - f.Foot1.Y) * f.Along.Y >= 0 ? 1 : -1;
    const double size = 0.7 * H;
    for (auto [tip, dir] : {std::pair{f.Foot1, -sign}, {f.Foot2, sign}}) {
      const TDrivePoint base{tip.X - dir * f.Along.X * size, tip.Y - dir * f.Along.Y * size};
      // Half the arrow's width, so the arrow is three times as long as it is wide.
      const TDrivePoint w{f.Across.X * size / 6, f.Across.Y * size / 6};
      EntityHead(d, "SOLID", b.RecordHandle, layer);
      d.G(100, "AcDbTrace");
      // A SOLID has four corners; giving the tip twice makes it a triangle.
      d.Point(10, tip), d.Point(11, tip), d.Point(12, {base.X + w.X, base.Y + w.Y}), d.Point(13, {base.X - w.X, base.Y - w.Y});
    }
    const TDrivePoint text = TextPoint(dim, f);
    EntityHead(d, "TEXT", b.RecordHandle, layer);
    d.G(100, "AcDbText"), d.Point(10, text), d.R(40, H), d.G(1, ShownText(dim)), d.R(50, dim.Angle), d.G(7, "Standard");
    // Centred text is placed by its second point, group 11, so that has to be written along with
    // the 72.
    d.G(72, 1), d.Point(11, text), d.G(100, "AcDbText"), d.G(73, 0);
  }

  // The middle between the feet, lifted a quarter of the text height to the Across side. Picture
  // and DIMENSION entity both take it from here and so agree.
  TDrivePoint TextPoint(const TDriveDimension&, const TDimensionFrame& f) const {
    const double lift = 0.25 * H;
    return {(f.Foot1.X + f.Foot2.X) / 2 + f.Across.X * lift, (f.Foot1.Y + f.Foot2.Y) / 2 + f.Across.Y * lift};
  }
  // %%c is the DXF control code for the diameter sign.
  static std::string ShownText(const TDriveDimension& dim) { return (dim.Diameter ? "%%c" : "") + dim.Text(); }

  void Entities(TDxfText& d) {
    d.G(0, "SECTION"), d.G(2, "ENTITIES");
    // Position in FDimensions, moved on by the dimension branch alone.
    std::size_t dimension = 0;
    for (const auto& e : M.Entities) {
      const char* layer = LayerName(LayerOf(e.Part));
      std::visit(
          [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, TDriveLine>) {
              EntityHead(d, "LINE", FModelRecord, layer);
              d.G(100, "AcDbLine"), d.Point(10, s.A), d.Point(11, s.B);
            } else if constexpr (std::is_same_v<T, TDriveCircle>) {
              EntityHead(d, "CIRCLE", FModelRecord, layer);
              d.G(100, "AcDbCircle"), d.Point(10, s.Centre), d.R(40, s.Radius);
            } else if constexpr (std::is_same_v<T, TDriveArc>) {
              EntityHead(d, "ARC", FModelRecord, layer);
              d.G(100, "AcDbCircle"), d.Point(10, s.Centre), d.R(40, s.Radius);
              // An ARC has a start and an end angle and runs counter-clockwise between them: start
              // 350 with sweep 20 is written as 350 and 10.
              d.G(100, "AcDbArc"), d.R(50, Normal(s.Start)), d.R(51, Normal(s.Start + s.Sweep));
            } else if constexpr (std::is_same_v<T, TDrivePolyline>) {
              EntityHead(d, "LWPOLYLINE", FModelRecord, layer);
              d.G(100, "AcDbPolyline"), d.G(90, int(s.Points.size())), d.G(70, s.Closed ? 1 : 0);
              // Vertices here are flat, so x and y are written singly; Point would add a z group.
              for (auto p : s.Points) d.R(10, p.X), d.R(20, p.Y);
            } else if constexpr (std::is_same_v<T, TDriveText>) {
              EntityHead(d, "TEXT", FModelRecord, layer);
              d.G(100, "AcDbText"), d.Point(10, s.At), d.R(40, s.Height), d.G(1, s.Text), d.G(7, "Standard");
              d.G(100, "AcDbText");
            } else {
              DimensionEntity(d, FDimensions.at(dimension++), layer);
            }
          },
          e.Shape);
    }
    d.G(0, "ENDSEC");
  }

  void DimensionEntity(TDxfText& d, const TDimensionBlock& b, const char* layer) {
    const TDriveDimension& dim = *b.Dimension;
    const TDimensionFrame f = Frame(dim);
    EntityHead(d, "DIMENSION", FModelRecord, layer);
    d.G(100, "AcDbDimension"), d.G(2, b.Name), d.Point(10, f.Foot2), d.Point(11, TextPoint(dim, f));
    // "<>" stands for the measured value, which the reading program puts in; the block's picture
    // carries the finished text instead.
    d.G(70, 32), d.G(1, dim.Diameter ? "%%c<>" : "<>"), d.G(3, "Standard"), d.R(42, dim.Measured());
    d.G(100, "AcDbAlignedDimension"), d.Point(13, dim.From), d.Point(14, dim.To), d.R(50, dim.Angle);
    d.G(100, "AcDbRotatedDimension");
  }

  // fmod keeps the sign of its argument, so a negative rest gets a turn added: -30 gives 330, 725
  // gives 5.
  static double Normal(double degrees) {
    double v = std::fmod(degrees, 360);
    return v < 0 ? v + 360 : v;
  }

  // Builds a tree by handle: the root dictionary names the groups and the layout dictionary, and
  // that one names both layouts. Each object names its owner in group 330, so the links have to
  // agree in both directions.
  void Objects(TDxfText& d) {
    d.G(0, "SECTION"), d.G(2, "OBJECTS");
    const std::string groups = FHandles.Next();
    d.G(0, "DICTIONARY"), d.G(5, FRootDictionary), d.G(330, "0"), d.G(100, "AcDbDictionary"), d.G(281, 1);
    d.G(3, "ACAD_GROUP"), d.G(350, groups), d.G(3, "ACAD_LAYOUT"), d.G(350, FLayoutDictionary);
    d.G(0, "DICTIONARY"), d.G(5, groups), d.G(330, FRootDictionary), d.G(100, "AcDbDictionary"), d.G(281, 1);
    d.G(0, "DICTIONARY"), d.G(5, FLayoutDictionary), d.G(330, FRootDictionary), d.G(100, "AcDbDictionary"), d.G(281, 1);
    // The keys have to equal the names given to Layout below.
    d.G(3, "Layout1"), d.G(350, FPaperLayout), d.G(3, "Model"), d.G(350, FModelLayout);
    Layout(d, FModelLayout, "Model", 0, FModelRecord);
    Layout(d, FPaperLayout, "Layout1", 1, FPaperRecord);
    d.G(0, "ENDSEC");
  }

  // Group codes repeat with other meanings after each subclass marker, so the order matters: the
  // first 330 is the owning dictionary, the last one the block record, which names this layout in
  // its group 340.
  void Layout(TDxfText& d, const std::string& handle, const char* name, int order, const std::string& record) {
    d.G(0, "LAYOUT"), d.G(5, handle), d.G(330, FLayoutDictionary);
    d.G(100, "AcDbPlotSettings"), d.G(1, ""), d.G(2, "none_device"), d.G(4, "ISO_A3_(420.00_x_297.00_MM)"), d.G(6, "");
    for (int code = 40; code <= 47; ++code) d.R(code, 0);
    d.R(48, 0), d.R(49, 0), d.R(140, 0), d.R(141, 0), d.R(142, 1), d.R(143, 1);
    d.G(70, order == 0 ? 1024 : 0), d.G(72, 1), d.G(73, 0), d.G(74, 5), d.G(7, ""), d.G(75, 16);
    d.R(147, 1), d.R(148, 0), d.R(149, 0);
    d.G(100, "AcDbLayout"), d.G(1, name), d.G(70, 1), d.G(71, order);
    d.R(10, 0), d.R(20, 0), d.R(11, 420), d.R(21, 297), d.Point(12, {0, 0});
    d.Point(14, {0, 0}), d.Point(15, {0, 0}), d.R(146, 0), d.Point(13, {0, 0});
    d.Point(16, {1, 0}), d.Point(17, {0, 1}), d.G(76, 0), d.G(330, record);
  }

  const TDriveModel& M;
  const double H;
  THandles FHandles;
  std::string FBlockTable, FModelRecord, FPaperRecord, FStyle, FRootDictionary, FLayoutDictionary, FModelLayout,
      FPaperLayout;
  std::vector<TDimensionBlock> FDimensions;
};

}  // namespace

// Converts the assembled file in one go, so names and texts from the model may be UTF-8 up to this
// point.
std::string DriveDxf(const TDriveModel& model) { return Utf8ToCp1251(TDxfWriter(model).Write()).Bytes; }
