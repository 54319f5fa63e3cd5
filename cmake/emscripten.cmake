# emscripten.cmake: what every target needs when emcmake builds the game for wasm32.

# The game's handlers raise and their callers catch: without this every throw aborts.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Debian's emscripten runs its JavaScript tools under node and keeps their
# modules (acorn, ...) in /usr/share/nodejs, where only Debian's own node looks.
# Linking is where the tools run, so the link is told where they are.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

find_program(BRELLWIN_NODE NAMES node nodejs REQUIRED NO_CMAKE_FIND_ROOT_PATH)
