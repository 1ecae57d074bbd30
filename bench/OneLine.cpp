// What the tool's start is measured against: a C++ program that prints one line, linked as the tool
// is (tools/toothedbelt).
#include <iostream>

int main() {
  std::cout << "one line\n";
  return 0;
}
