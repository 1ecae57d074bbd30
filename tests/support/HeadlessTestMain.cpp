// The tests of forms start with the headless back end installed; a test wanting real windows
// installs the Win32 one itself.
#include <gtest/gtest.h>

#include "ui/headless/Headless.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  ui::UseHeadless();
  return RUN_ALL_TESTS();
}
