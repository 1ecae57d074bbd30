// Without resources (the portable build) the texts are the compiled-in ones.
#include "host/texts/LibraryTexts.h"

std::string LibraryText(TLibraryText id) { return BuiltInLibraryText(id); }
