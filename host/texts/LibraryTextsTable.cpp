// Without resources (the portable build) the texts come from the same list, compiled in.
#include "host/texts/LibraryTexts.h"

std::string LibraryText(TLibraryText id) {
  switch (id) {
#define LIBRARY_TEXT(name, id, text) \
  case name:                         \
    return text;
#include "host/texts/LibraryTexts.inc"
#undef LIBRARY_TEXT
  }
  return {};
}
