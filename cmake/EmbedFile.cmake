# Writes a C++ source that holds one file's bytes as an array (run with cmake -P at build time).
# Inputs: INPUT (the file), OUTPUT (the .cpp to write), SYMBOL (the array's name, in namespace
# velmor::embedded; its size is SYMBOL followed by "Size").
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n#include <cstddef>\n\nnamespace velmor::embedded\n{\n"
  "extern const char ${SYMBOL}[];\nextern const std::size_t ${SYMBOL}Size;\n"
  "alignas (4) const char ${SYMBOL}[] = {\n${bytes}\n};\n"
  "const std::size_t ${SYMBOL}Size = ${byte_count};\n}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
