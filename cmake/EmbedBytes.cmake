# Writes the bytes of file IN as a C++ source OUT defining std::string_view NAME() (cmake -P).
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE "${OUT}.tmp" "// Made by the build from ${IN}; do not edit.\n#include <string_view>\n\n"
     "namespace {\nconstexpr char Bytes[] = {${bytes} 0};\n}  // namespace\n\n"
     "std::string_view ${NAME}() { return {Bytes, sizeof Bytes - 1}; }\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
