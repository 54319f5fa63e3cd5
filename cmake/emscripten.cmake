# emscripten.cmake: what every target needs when emcmake builds the game for wasm32.

# The game's handlers raise and their callers catch: without this every throw aborts.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Each program optimised whole at its link, and no class seen outside it: the
# compiler then knows that a program has one Window, and the game's calls to
# it go straight to that window and are inlined, rather than through the
# table of virtual functions (about a tenth of a tick on the page).
add_compile_options(-flto -fwhole-program-vtables -fvisibility=hidden)
add_link_options(-flto -fwhole-program-vtables)

# Debian's emscripten runs its JavaScript tools under node and keeps their
# modules (acorn, ...) in /usr/share/nodejs, where only Debian's own node looks.
# Linking is where the tools run, so the link is told where they are.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

find_program(BRELLWIN_NODE NAMES node nodejs REQUIRED NO_CMAKE_FIND_ROOT_PATH)
