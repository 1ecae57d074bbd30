// The texts compiled in from the same list as the string resources.
#include "host/texts/LibraryTexts.h"

std::string BuiltInLibraryText(TLibraryText id) {
  switch (id) {
#define LIBRARY_TEXT(name, id, text) \
  case name:                         \
    return text;
#include "host/texts/LibraryTexts.inc"
#undef LIBRARY_TEXT
  }
  return {};
}
