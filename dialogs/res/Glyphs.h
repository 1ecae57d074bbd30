#pragma once
// Resource names of the button pictures (dialogs/res/Glyphs.rc): 16 x 16, the bottom-left
// pixel's colour shows the button face.
inline constexpr char GlyphCalc[] = "GLYPHCALC";              // calculation command
inline constexpr char GlyphWriteData[] = "GLYPHWRITEDATA";    // writing the data file
inline constexpr char GlyphGoMain[] = "GLYPHGOMAIN";          // back to the main window
inline constexpr char GlyphCalcModule[] = "GLYPHCALCMODULE";  // module selection
inline constexpr char GlyphViewResult[] = "GLYPHVIEWRESULT";  // report preview
inline constexpr char GlyphCalcOk[] = "GLYPHCALCOK";          // finishing the calculation
