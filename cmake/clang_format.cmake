# clang_format.cmake: the C++ formatter scripts/lint keeps the tree with, at
# the version the tree is formatted by (scripts/lint-tools/clang-format-version):
# another version lays out some lines otherwise, and lint would fail on them.
file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/lint-tools/clang-format-version BRELLWIN_CLANG_FORMAT_PINNED LIMIT_COUNT 1)
find_program(BRELLWIN_CLANG_FORMAT clang-format NO_CMAKE_FIND_ROOT_PATH)
if(NOT BRELLWIN_CLANG_FORMAT)
  set(_reason "clang-format ${BRELLWIN_CLANG_FORMAT_PINNED} not found; scripts/lint needs it (scripts/install-deps test installs it)")
  if(BRELLWIN_REQUIRE_TOOLS)
    message(FATAL_ERROR "${_reason}")
  endif()
  message(STATUS "${_reason}")
  return()
endif()
execute_process(COMMAND ${BRELLWIN_CLANG_FORMAT} --version OUTPUT_VARIABLE _clang_format_says OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "version ([0-9.]+)" _ "${_clang_format_says}")
if(NOT CMAKE_MATCH_1 STREQUAL BRELLWIN_CLANG_FORMAT_PINNED)
  message(FATAL_ERROR "The C++ is formatted with clang-format ${BRELLWIN_CLANG_FORMAT_PINNED}, not ${CMAKE_MATCH_1} (${BRELLWIN_CLANG_FORMAT}): scripts/install-deps test installs it")
endif()
