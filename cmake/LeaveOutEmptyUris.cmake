# Removes the statements whose object is an empty URI ("<>") from an LV2 data file (TTL_FILE).
# An empty URI resolves to the data file itself, which LV2 tools then show as the maker's web site
# or e-mail address.
file(READ "${TTL_FILE}" content)
string(REGEX REPLACE "\n[ \t]*[A-Za-z0-9_]+:[A-Za-z0-9_]+[ \t]+<>[ \t]*;" "" cleaned "${content}")
if(NOT cleaned STREQUAL content)
  file(WRITE "${TTL_FILE}" "${cleaned}")
endif()
