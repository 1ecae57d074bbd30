// Draws the project's pictures and writes them as resource files of the library.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/artwork/Pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <source folder>\n", argv[0]);
    return 2;
  }
  try {
    const std::string root = argv[1];
    artwork::WriteFileBytes(root + "/host/mainform/res/MainPicture.bmp", artwork::EncodeBmp(artwork::MainPicture()));
    artwork::WriteFileBytes(root + "/host/mainform/res/MainIcon.ico", artwork::EncodeIcon(artwork::MainIcons(), artwork::Fuchsia));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artwork: %s\n", e.what());
    return 1;
  }
}
