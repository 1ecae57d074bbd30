/*
 * Writes an assembly of extruded parts as the text of a STEP file. DriveStep makes the header, the
 * shared contexts and units and the assembly, then for each part a product, its solid and the link
 * that places it. The entities go through one TStep, which numbers them and collects their text;
 * the numbers it returns are how later entities refer to earlier ones, so the order of calls is
 * the order of the file. TSolidWriter builds a part from vertices to edges, faces and a closed
 * shell on that same TStep.
 */
#include "report/StepWriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "i18n/text/TextUtils.h"

namespace {

// STEP's string: quotes doubled, backslashes doubled, what is not printable ASCII as \X2\ runs of
// four hexadecimal digits per character.
std::string Quoted(const std::string& text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string s = "'";
  bool wide = false;
  for (wchar_t c : Utf8ToWide(text)) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code >= 0x20 && code < 0x7F) {
      // The run has to end before a plain character, or that character would be read as a
      // hexadecimal digit.
      if (wide) s += "\\X0\\", wide = false;
      if (c == L'\'' || c == L'\\') s += char(c);
      s += char(c);
    } else if (code > 0x7F && code <= 0xFFFF) {
      if (!wide) s += "\\X2\\", wide = true;
      for (int shift = 12; shift >= 0; shift -= 4) s += Hex[(code >> shift) & 0xF];
    }
  }
  // A text that ends in a wide character still has its run open here.
  if (wide) s += "\\X0\\";
  return s + "'";
}

// A STEP real: always with its point ("3.", "1.5E-07").
void AppendReal(std::string& out, double v) {
  // Rounding noise such as 6E-17 from a cosine becomes a plain 0, and a negative zero loses its
  // sign.
  if (std::abs(v) < 1e-13) v = 0;
  char buffer[40];
  // to_chars ignores the locale, so the decimal separator stays a point; 15 digits hide binary
  // noise, and 0.1 + 0.2 prints as 0.3.
  char* end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15).ptr;
  const std::string_view text(buffer, std::size_t(end - buffer));
  // The point belongs to the mantissa, so the exponent is split off first: 1e-07 becomes "1." and
  // then "E-07".
  const std::size_t e = text.find('e');
  const std::string_view mantissa = text.substr(0, e);
  out += mantissa;
  if (mantissa.find('.') == std::string_view::npos) out += '.';
  if (e != std::string_view::npos) out += 'E', out += text.substr(e + 1);
}

// The entities as they are made, numbered in order: an entity refers only to ones made before it.
class TStep {
 public:
  // Room for a megabyte up front spares the early reallocations while the text grows.
  TStep() { FText.reserve(1 << 20); }

  // "#n=HEAD(" of the next entity; Close ends it and gives its number. Entities do not nest: what
  // an entity refers to is made before it is opened.
  TStep& Open(std::string_view head) {
    FText += '#';
    FText += std::to_string(++FLast);
    FText += '=';
    FText += head;
    FText += '(';
    return *this;
  }
  // FLast is still this entity's number only because nothing was opened since its Open; a nested
  // Open would both break the text and give the wrong number.
  int Close() {
    FText += ");\n";
    return FLast;
  }
  // A whole entity of its own text (the complex ones of several partial entities).
  int Raw(std::string_view text) {
    FText += '#';
    FText += std::to_string(++FLast);
    FText += '=';
    FText += text;
    FText += ";\n";
    return FLast;
  }
  TStep& S(std::string_view s) { FText += s; return *this; }
  TStep& N(double v) { AppendReal(FText, v); return *this; }
  TStep& R(int id) {
    FText += '#';
    FText += std::to_string(id);
    return *this;
  }
  TStep& Refs(const std::vector<int>& ids) {
    FText += '(';
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (i) FText += ',';
      R(ids[i]);
    }
    FText += ')';
    return *this;
  }

  int Point(double x, double y, double z) {
    Open("CARTESIAN_POINT").S("'',(").N(x).S(",").N(y).S(",").N(z).S(")");
    return Close();
  }
  int Direction(double x, double y, double z) {
    Open("DIRECTION").S("'',(").N(x).S(",").N(y).S(",").N(z).S(")");
    return Close();
  }
  // axis is the local z and reference the local x; y follows from the two.
  int Placement(int point, int axis, int reference) {
    Open("AXIS2_PLACEMENT_3D").S("'',").R(point).S(",").R(axis).S(",").R(reference);
    return Close();
  }
  // The two asterisks stand for the end vertices, which STEP derives from the edge itself. With
  // forward false the edge is walked from its end to its start.
  int Oriented(int edge, bool forward) {
    Open("ORIENTED_EDGE").S("'',*,*,").R(edge).S(forward ? ",.T." : ",.F.");
    return Close();
  }
  int Loop(const std::vector<int>& orientedEdges) {
    Open("EDGE_LOOP").S("'',").Refs(orientedEdges);
    return Close();
  }

  // Moves the text out, so it is the last call on the object.
  std::string Take() { return std::move(FText); }

 private:
  std::string FText;
  int FLast = 0;
};

// One part: the extrusion of its profile loops from z0 to z1, each loop's points as vertices at
// both ends joined by a straight edge, each loop's edge as an edge at both ends and a side face
// between them; the two end faces bounded by every loop.
class TSolidWriter {
 public:
  TSolidWriter(TStep& step, int axisZ, int axisX) : F(step), FZ(axisZ), FX(axisX) {}

  // The shell gets one side face per profile edge and two end faces: an outline of 4 edges with a
  // hole of 2 arcs gives 6 + 2 = 8. Sides has to run for every loop before End, which bounds the
  // end faces with the edges that Sides made.
  int Solid(const TDriveSolid& solid) {
    // The part is centred on its origin plane: width 20 runs from -10 to 10.
    const double z0 = -solid.Width / 2, z1 = solid.Width / 2;
    // The upright vector is as long as this part is wide, so it is made anew for each solid and
    // then shared by its upright lines.
    FUp = F.Open("VECTOR").S("'',").R(FZ).S(",").N(solid.Width).Close();
    std::vector<TLoopEdges> loops;
    std::vector<int> faces;
    // The outside loop goes first because End takes loop 0 as the outer bound and the others as
    // holes.
    loops.push_back(Sides(solid.Outside, z0, z1, faces));
    for (const auto& hole : solid.Holes) loops.push_back(Sides(hole, z0, z1, faces));
    faces.push_back(End(loops, z1, true));
    faces.push_back(End(loops, z0, false));
    const int shell = F.Open("CLOSED_SHELL").S("'',").Refs(faces).Close();
    F.Open("MANIFOLD_SOLID_BREP").S(Quoted(solid.Name)).S(",").R(shell);
    return F.Close();
  }

 private:
  // Entry i of both lists is the edge from point i to the next point, at z0 and at z1.
  struct TLoopEdges {
    std::vector<int> Bottom, Top;
  };

  // Edges[i] joins Points[i] to the next point, the last one back to Points[0], so the loop needs
  // as many edges as points. Vertices and edges are made once and shared by the faces that meet
  // there: each edge is used by two faces in opposite directions, which is what closes the shell.
  TLoopEdges Sides(const TProfileLoop& loop, double z0, double z1, std::vector<int>& faces) {
    const std::size_t n = loop.Points.size();
    std::vector<int> pb(n), vb(n), vt(n), up(n);
    TLoopEdges edges;
    // All upright edges come before the first face, as face i needs up[i] and the one after it,
    // and the last face returns to up[0].
    for (std::size_t i = 0; i < n; ++i) {
      const TDrivePoint p = loop.Points[i];
      pb[i] = F.Point(p.X, p.Y, z0);
      const int pt = F.Point(p.X, p.Y, z1);
      vb[i] = F.Open("VERTEX_POINT").S("'',").R(pb[i]).Close();
      vt[i] = F.Open("VERTEX_POINT").S("'',").R(pt).Close();
      const int line = F.Open("LINE").S("'',").R(pb[i]).S(",").R(FUp).Close();
      up[i] = EdgeCurve(vb[i], vt[i], line, true);
    }
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      const TDrivePoint a = loop.Points[i], b = loop.Points[j];
      const TProfileEdge& e = loop.Edges[i];
      int surface = 0;
      bool sense = true;
      if (e.Arc) {
        const int bottomAxis = F.Placement(F.Point(e.Centre.X, e.Centre.Y, z0), FZ, FX);
        const int topAxis = F.Placement(F.Point(e.Centre.X, e.Centre.Y, z1), FZ, FX);
        const int bottom = F.Open("CIRCLE").S("'',").R(bottomAxis).S(",").N(e.Radius).Close();
        const int top = F.Open("CIRCLE").S("'',").R(topAxis).S(",").N(e.Radius).Close();
        // A STEP circle runs counter-clockwise about its axis; a clockwise arc keeps the same
        // circle and reverses the sense of the edge.
        edges.Bottom.push_back(EdgeCurve(vb[i], vb[j], bottom, e.Ccw));
        edges.Top.push_back(EdgeCurve(vt[i], vt[j], top, e.Ccw));
        surface = F.Open("CYLINDRICAL_SURFACE").S("'',").R(bottomAxis).S(",").N(e.Radius).Close();
        // The solid lies on the loop's left: outside the cylinder where the loop turns clockwise.
        sense = e.Ccw;
      } else {
        // Neighbouring points have to differ, since the direction is divided by their distance.
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        // For an edge running along +x, (dx, dy) is (1, 0) and the plane's normal (dy, -dx) is (0,
        // -1): away from a solid that lies on the left, above the edge.
        const double dx = (b.X - a.X) / length, dy = (b.Y - a.Y) / length;
        const int along = F.Direction(dx, dy, 0);
        const int vector = F.Open("VECTOR").S("'',").R(along).S(",").N(length).Close();
        const int bottom = F.Open("LINE").S("'',").R(pb[i]).S(",").R(vector).Close();
        const int start = F.Point(a.X, a.Y, z1);
        const int top = F.Open("LINE").S("'',").R(start).S(",").R(vector).Close();
        edges.Bottom.push_back(EdgeCurve(vb[i], vb[j], bottom, true));
        edges.Top.push_back(EdgeCurve(vt[i], vt[j], top, true));
        // Facing out: to the right of the way the loop runs.
        const int plane = F.Placement(pb[i], F.Direction(dy, -dx, 0), along);
        surface = F.Open("PLANE").S("'',").R(plane).Close();
      }
      // Once round the face, counter-clockwise seen from outside: along the bottom, up at the next
      // point, back along the top, down at this point. For edge 0 the vertices are vb0, vb1, vt1,
      // vt0. Reversing one flag alone would break the chain.
      const int boundary = F.Loop({F.Oriented(edges.Bottom.back(), true), F.Oriented(up[j], true),
                                   F.Oriented(edges.Top.back(), false), F.Oriented(up[i], false)});
      faces.push_back(Face({F.Open("FACE_OUTER_BOUND").S("'',").R(boundary).S(",.T.").Close()}, surface, sense));
    }
    return edges;
  }

  // The end face at z: the top faces up and runs each loop forwards; the bottom faces down and runs
  // them backwards.
  int End(const std::vector<TLoopEdges>& loops, double z, bool top) {
    // The plane's normal is +z at both ends; the sense given to Face below turns it to -z for the
    // bottom.
    const int placement = F.Placement(F.Point(0, 0, z), FZ, FX);
    const int plane = F.Open("PLANE").S("'',").R(placement).Close();
    std::vector<int> bounds;
    for (std::size_t k = 0; k < loops.size(); ++k) {
      const std::vector<int>& edges = top ? loops[k].Top : loops[k].Bottom;
      std::vector<int> oriented;
      oriented.reserve(edges.size());
      if (top)
        for (int e : edges) oriented.push_back(F.Oriented(e, true));
      else
        for (auto e = edges.rbegin(); e != edges.rend(); ++e) oriented.push_back(F.Oriented(*e, false));
      const int loop = F.Loop(oriented);
      bounds.push_back(F.Open(k == 0 ? "FACE_OUTER_BOUND" : "FACE_BOUND").S("'',").R(loop).S(",.T.").Close());
    }
    return Face(bounds, plane, top);
  }

  // from and to are vertices that lie on curve; sense tells whether the curve's own direction
  // leads from the first to the second.
  int EdgeCurve(int from, int to, int curve, bool sense) {
    F.Open("EDGE_CURVE").S("'',").R(from).S(",").R(to).S(",").R(curve).S(sense ? ",.T." : ",.F.");
    return F.Close();
  }
  // sense false means that the face looks against the normal of its surface.
  int Face(const std::vector<int>& bounds, int surface, bool sense) {
    F.Open("ADVANCED_FACE").S("'',").Refs(bounds).S(",").R(surface).S(sense ? ",.T." : ",.F.");
    return F.Close();
  }

  TStep& F;
  int FZ, FX, FUp = 0;
};

// PRODUCT with its formation, definition and shape; gives the definition and its shape.
struct TProduct {
  // Shape is what a representation is attached to; Definition is what the assembly names when it
  // uses the part.
  int Definition = 0, Shape = 0;
};
TProduct Product(TStep& f, const std::string& id, const std::string& name, int context, int definitionContext) {
  const int product = f.Open("PRODUCT").S(Quoted(id)).S(",").S(Quoted(name)).S(",'',(").R(context).S(")").Close();
  f.Open("PRODUCT_RELATED_PRODUCT_CATEGORY").S("'part',$,(").R(product).S(")").Close();
  const int formation = f.Open("PRODUCT_DEFINITION_FORMATION").S("'','',").R(product).Close();
  TProduct p;
  p.Definition = f.Open("PRODUCT_DEFINITION").S("'design','',").R(formation).S(",").R(definitionContext).Close();
  p.Shape = f.Open("PRODUCT_DEFINITION_SHAPE").S("'','',").R(p.Definition).Close();
  return p;
}

}  // namespace

std::string DriveStep(const TDriveSolids& solids) {
  std::string out = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((";
  out += Quoted(solids.Name);
  for (const auto& line : solids.Description) {
    out += ',';
    out += Quoted(line);
  }
  out += "),'2;1');\nFILE_NAME(";
  out += Quoted(solids.Name);
  // A fixed time stamp: the same drive gives the same bytes on any day.
  out += ",'2000-01-01T00:00:00',(''),(''),'toothedbelt','toothedbelt','');\n"
         "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n";
  TStep f;
  // These shared entities come first, as each product and representation below refers to them.
  const int application = f.Raw("APPLICATION_CONTEXT('core data for automotive mechanical design processes')");
  f.Open("APPLICATION_PROTOCOL_DEFINITION").S("'international standard','automotive_design',2000,").R(application).Close();
  const int productContext = f.Open("PRODUCT_CONTEXT").S("'',").R(application).S(",'mechanical'").Close();
  const int definitionContext = f.Open("PRODUCT_DEFINITION_CONTEXT").S("'part definition',").R(application).S(",'design'").Close();
  const int mm = f.Raw("(LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.))");
  const int radian = f.Raw("(NAMED_UNIT(*) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.))");
  const int steradian = f.Raw("(NAMED_UNIT(*) SI_UNIT($,.STERADIAN.) SOLID_ANGLE_UNIT())");
  // Points closer than 1E-07 mm count as the same one for a reader that joins edges and faces.
  const int uncertainty = f.Open("UNCERTAINTY_MEASURE_WITH_UNIT").S("LENGTH_MEASURE(1.E-07),").R(mm)
                              .S(",'distance_accuracy_value','confusion accuracy'").Close();
  // One context with its units and accuracy serves the assembly and all the parts, so their
  // coordinates are all millimetres.
  const int context = f.Raw("(GEOMETRIC_REPRESENTATION_CONTEXT(3) GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((#" +
                            std::to_string(uncertainty) + ")) GLOBAL_UNIT_ASSIGNED_CONTEXT((#" + std::to_string(mm) +
                            ",#" + std::to_string(radian) + ",#" + std::to_string(steradian) +
                            ")) REPRESENTATION_CONTEXT('3D',''))");
  const int axisZ = f.Direction(0, 0, 1), axisX = f.Direction(1, 0, 0);

  // The assembly: its own origin and where each part's origin stands in it.
  const TProduct drive = Product(f, "drive", solids.Name, productContext, definitionContext);
  // items starts with the assembly's own origin and then lists the places; places keeps the same
  // numbers indexed by part, for the transformations below.
  std::vector<int> items{f.Placement(f.Point(0, 0, 0), axisZ, axisX)}, places;
  for (const auto& part : solids.Parts) {
    places.push_back(f.Placement(f.Point(part.At.X, part.At.Y, 0), axisZ, axisX));
    items.push_back(places.back());
  }
  const int assembly = f.Open("SHAPE_REPRESENTATION").S(Quoted(solids.Name)).S(",").Refs(items).S(",").R(context).Close();
  f.Open("SHAPE_DEFINITION_REPRESENTATION").R(drive.Shape).S(",").R(assembly).Close();

  TSolidWriter writer(f, axisZ, axisX);
  for (std::size_t i = 0; i < solids.Parts.size(); ++i) {
    const TDriveSolid& part = solids.Parts[i];
    const TProduct product = Product(f, part.Id, part.Name, productContext, definitionContext);
    // The solid is written about the part's own origin; its position in the drive comes in only
    // through the transformation from origin to places[i].
    const int origin = f.Placement(f.Point(0, 0, 0), axisZ, axisX);
    const int brep = writer.Solid(part);
    const int shape = f.Open("ADVANCED_BREP_SHAPE_REPRESENTATION").S(Quoted(part.Name)).S(",(").R(brep).S(",")
                          .R(origin).S("),").R(context).Close();
    f.Open("SHAPE_DEFINITION_REPRESENTATION").R(product.Shape).S(",").R(shape).Close();
    // Ties the part's definition to the assembly's; the occurrences are numbered from 1.
    const int usage = f.Open("NEXT_ASSEMBLY_USAGE_OCCURRENCE").S(Quoted(std::to_string(i + 1))).S(",").S(Quoted(part.Name))
                          .S(",'',").R(drive.Definition).S(",").R(product.Definition).S(",$").Close();
    const int usageShape = f.Open("PRODUCT_DEFINITION_SHAPE").S("'Placement','Placement of an item',").R(usage).Close();
    const int transform = f.Open("ITEM_DEFINED_TRANSFORMATION").S("'','',").R(origin).S(",").R(places[i]).Close();
    // The part's shape comes before the assembly's, in the same order as origin and places[i] in
    // the transformation; swapping one pair alone would invert the placement.
    const int relation = f.Raw("(REPRESENTATION_RELATIONSHIP('','',#" + std::to_string(shape) + ",#" +
                               std::to_string(assembly) + ") REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(#" +
                               std::to_string(transform) + ") SHAPE_REPRESENTATION_RELATIONSHIP())");
    // Joins the geometric placement to the usage in the product structure, so that both describe
    // the same occurrence.
    f.Open("CONTEXT_DEPENDENT_SHAPE_REPRESENTATION").R(relation).S(",").R(usageShape).Close();
  }
  out += f.Take();
  out += "ENDSEC;\nEND-ISO-10303-21;\n";
  return out;
}
