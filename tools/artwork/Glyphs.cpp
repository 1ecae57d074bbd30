// The 16 x 16 pictures of the tool bar and picture buttons; '.' is the see-through colour.
#include "tools/artwork/Pictures.h"

namespace artwork {

// Key letters and pens pair up by position, so both lists must change together; a differing length
// makes FromPixelArt throw. Case matters: g is Gray but G is Green. The sixteen letters cover the
// whole palette, with Fuchsia reserved for the background.
TIndexImage PixelArt(const std::vector<std::string>& rows) {
  return FromPixelArt(rows, ".kgswrmbnGlyoatp",
                      {Fuchsia, Black, Gray, Silver, White, Red, Maroon, Blue, Navy, Green, Lime, Yellow,
                       Olive, Aqua, Teal, Purple});
}

namespace {

// Each grid below must keep rows of equal length and use key letters only, or building the picture
// throws std::invalid_argument.
TIndexImage Art(const std::vector<std::string>& rows) { return PixelArt(rows); }

// Calculator: the calculation command.
TIndexImage Calculator() {
  // White over gray makes each key look raised; the last key does the same with red over maroon.
  return Art({
      "................",
      "..kkkkkkkkkkkk..",
      "..kssssssssssk..",
      "..kskkkkkkkksk..",
      "..kskaaaaaaksk..",
      "..kskkkkkkkksk..",
      "..kssssssssssk..",
      "..kswwswwswwsk..",
      "..ksggsggsggsk..",
      "..kssssssssssk..",
      "..kswwswwswwsk..",
      "..ksggsggsggsk..",
      "..kssssssssssk..",
      "..kswwswwsrrsk..",
      "..ksggsggsmmsk..",
      "..kkkkkkkkkkkk..",
  });
}

// Diskette: writing the data file.
TIndexImage Diskette() {
  // The outermost rows and columns stay see-through, leaving a 14 x 14 disk.
  return Art({
      "................",
      ".kkkkkkkkkkkkkk.",
      ".knkwwwwwwwwknk.",
      ".knkwggggggwknk.",
      ".knkwwwwwwwwknk.",
      ".knkwggggggwknk.",
      ".knkwwwwwwwwknk.",
      ".knnkkkkkkkknnk.",
      ".knnnnnnnnnnnnk.",
      ".knnkkkkkkkknnk.",
      ".knnkssnnssknnk.",
      ".knnkssnnssknnk.",
      ".knnkssnnssknnk.",
      ".knnkssssssknnk.",
      ".kkkkkkkkkkkkkk.",
      "................",
  });
}

// Arrow back into a window: returning to the main window.
TIndexImage BackToWindow() {
  // The arrow is symmetric about its tip row, the eighth, and its shaft replaces part of the
  // window's frame and white area. A change above that row needs its mirror below.
  return Art({
      "................",
      ".......kkkkkkkk.",
      ".......knnnnnnk.",
      ".....G.kwwwwwwk.",
      "....GG.kwwwwwwk.",
      "...GlG.kwwwwwwk.",
      "..GllGGGGGGGwwk.",
      ".GllllllllllGwk.",
      "..GllGGGGGGGwwk.",
      "...GlG.kwwwwwwk.",
      "....GG.kwwwwwwk.",
      ".....G.kwwwwwwk.",
      ".......kkkkkkkk.",
      "................",
      "................",
      "................",
  });
}

// Magnifier over the teeth of a belt: selecting the module.
TIndexImage ModuleSearch() {
  // The three teeth repeat every five columns, so moving one breaks the even pitch.
  return Art({
      "................",
      "...kkkk.........",
      "..kwaaak........",
      ".kwaaaaak.......",
      ".kaaaaaak.......",
      ".kaaaaaak.......",
      ".kaaaaaak.......",
      "..kaaaak........",
      "...kkkkmm.......",
      ".......mmm......",
      "........mmm.....",
      ".........mm.....",
      "..nnn..nnn..nnn.",
      ".bbbbbbbbbbbbbbb",
      ".nnnnnnnnnnnnnnn",
      "................",
  });
}

// Magnifier over a page: previewing the result.
TIndexImage PagePreview() {
  // The lens replaces the page's lower right border, and its handle runs into the bottom right
  // corner, so this picture has no free margin there.
  return Art({
      ".kkkkkkkk.......",
      ".kwwwwwwkwk.....",
      ".kwggggwkkkk....",
      ".kwwwwwwwwwk....",
      ".kwggggggwwk....",
      ".kwwwwwwwwwk....",
      ".kwgggwwkkkk....",
      ".kwggggkaaak....",
      ".kwgggkawaaak...",
      ".kwwwwkaaaaak...",
      ".kwgggkaaaaak...",
      ".kwwwwwkaaak....",
      ".kwggggwkkkmm...",
      ".kwwwwwwwwwkmm..",
      ".kkkkkkkkkkk.mm.",
      "..............mm",
  });
}

// Tick: finishing the calculation with the chosen drive.
TIndexImage Tick() {
  // The Green outline keeps the one-pixel Lime core apart from the see-through background.
  return Art({
      "................",
      "................",
      "................",
      ".............GG.",
      "............GlG.",
      "...........GlG..",
      "..........GlG...",
      ".GG......GlG....",
      ".GlG....GlG.....",
      "..GlG..GlG......",
      "...GlGGlG.......",
      "....GllG........",
      ".....GG.........",
      "................",
      "................",
      "................",
  });
}

}  // namespace

// Pairs each picture with its name. The grids are parsed anew on every call, so a faulty one shows
// up here as an exception and no list is returned.
std::vector<std::pair<std::string, TIndexImage>> ButtonGlyphs() {
  return {{"GlyphCalc", Calculator()},         {"GlyphWriteData", Diskette()}, {"GlyphGoMain", BackToWindow()},
          {"GlyphCalcModule", ModuleSearch()}, {"GlyphViewResult", PagePreview()}, {"GlyphCalcOk", Tick()}};
}

}  // namespace artwork
