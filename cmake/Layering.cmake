# Who may include what (docs/engine.md). A layer that may not use a library or a backend gets,
# in front of its include path, a folder of stand-in headers with the same names as the real
# ones, each of which stops the compile with #error. So `#include <SDL2/SDL.h>` in game code
# fails to build even though the real header sits in /usr/include, and so does
# `#include "platform/sdl/SdlRenderer.h"`.
#
# The sets of forbidden headers, by name:
#   sdl       SDL2 and its image, font and mixer libraries (<SDL.h> and <SDL2/SDL.h> alike)
#   box2d     <box2d/...>
#   sqlite    <sqlite3.h>, <sqlite3ext.h>
#   json      <nlohmann/...>
#   sdl_backend, headless, shell   the engine's platform/sdl, platform/headless, platform/shell
#   backends  the three above together
#   scene_internal  platform/scene/internal: the scene loader's private parser and builder
set(PETCARE_GAME_FORBIDDEN sdl box2d sqlite json backends scene_internal)

set(PETCARE_FORBIDDEN_ROOT ${CMAKE_BINARY_DIR}/forbidden-includes)

# Writes a stand-in for each header under `dir` (matching `pattern`) into the set's folder, at
# `prefix`/<path relative to dir>.
function(_petcare_forbid_headers set dir pattern prefix)
  file(GLOB_RECURSE headers RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/${pattern})
  foreach(header ${headers})
    set(name "${prefix}${header}")
    set(content "#error \"<${name}> may not be included here: see 'Who may include what' in docs/engine.md\"\n")
    set(path ${PETCARE_FORBIDDEN_ROOT}/${set}/${name})
    # Rewritten only when it changes, so a reconfigure does not rebuild everything.
    if(EXISTS ${path})
      file(READ ${path} old)
    else()
      set(old "")
    endif()
    if(NOT old STREQUAL content)
      file(WRITE ${path} "${content}")
    endif()
  endforeach()
endfunction()

find_path(PETCARE_SDL2_HEADERS SDL.h PATH_SUFFIXES SDL2 REQUIRED)
find_path(PETCARE_BOX2D_HEADERS box2d/box2d.h REQUIRED)
find_path(PETCARE_SQLITE_HEADERS sqlite3.h REQUIRED)
find_path(PETCARE_JSON_HEADERS nlohmann/json.hpp REQUIRED)

_petcare_forbid_headers(sdl ${PETCARE_SDL2_HEADERS} "*.h" "")
_petcare_forbid_headers(sdl ${PETCARE_SDL2_HEADERS} "*.h" "SDL2/")
_petcare_forbid_headers(box2d ${PETCARE_BOX2D_HEADERS}/box2d "*.h" "box2d/")
_petcare_forbid_headers(sqlite ${PETCARE_SQLITE_HEADERS} "sqlite3*.h" "")
_petcare_forbid_headers(json ${PETCARE_JSON_HEADERS}/nlohmann "*.hpp" "nlohmann/")
_petcare_forbid_headers(sdl_backend ${CMAKE_SOURCE_DIR}/platform/sdl "*.h" "platform/sdl/")
_petcare_forbid_headers(headless ${CMAKE_SOURCE_DIR}/platform/headless "*.h" "platform/headless/")
_petcare_forbid_headers(shell ${CMAKE_SOURCE_DIR}/platform/shell "*.h" "platform/shell/")
_petcare_forbid_headers(scene_internal ${CMAKE_SOURCE_DIR}/platform/scene/internal "*.h" "platform/scene/internal/")

# petcare_forbid_includes(target set...): `target`'s own sources may include none of the sets.
function(petcare_forbid_includes target)
  foreach(set ${ARGN})
    if(set STREQUAL "backends")
      target_include_directories(${target} BEFORE PRIVATE
        ${PETCARE_FORBIDDEN_ROOT}/sdl_backend ${PETCARE_FORBIDDEN_ROOT}/headless ${PETCARE_FORBIDDEN_ROOT}/shell)
    else()
      target_include_directories(${target} BEFORE PRIVATE ${PETCARE_FORBIDDEN_ROOT}/${set})
    endif()
  endforeach()
endfunction()

# Tests that the fence holds: each probe is a one-line file compiled with a layer's include
# rules; the forbidden ones must stop at the stand-in's #error, and the allowed one must build
# (so a failure means the fence, not a broken probe). The probes are not part of the build.
function(_petcare_layering_probe name layer_sets include_line expect_failure)
  set(src ${CMAKE_BINARY_DIR}/layering-probes/${name}.cpp)
  set(content "${include_line}\nint petcareLayeringProbe_${name}() { return 0; }\n")
  if(EXISTS ${src})
    file(READ ${src} old)
  else()
    set(old "")
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${src} "${content}")
  endif()
  add_library(layering_probe_${name} OBJECT EXCLUDE_FROM_ALL ${src})
  target_link_libraries(layering_probe_${name} PRIVATE petcare_core)
  petcare_forbid_includes(layering_probe_${name} ${layer_sets})
  add_test(NAME Layering.${name}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layering_probe_${name})
  # Builds in the build tree one at a time.
  set_tests_properties(Layering.${name} PROPERTIES RESOURCE_LOCK petcare_build_tree)
  if(expect_failure)
    set_tests_properties(Layering.${name} PROPERTIES PASS_REGULAR_EXPRESSION "may not be included here")
  endif()
endfunction()

function(petcare_add_layering_tests)
  set(game ${PETCARE_GAME_FORBIDDEN})
  _petcare_layering_probe(GameMayIncludeTheCore "${game}"
    "#include \"platform/core/World.h\"\n#include \"platform/physics/Rigidbody2D.h\"\n#include \"platform/store/KeyValueStore.h\"" FALSE)
  _petcare_layering_probe(GameRejectsSdl "${game}" "#include <SDL2/SDL.h>" TRUE)
  _petcare_layering_probe(GameRejectsSdlShortPath "${game}" "#include <SDL_mixer.h>" TRUE)
  _petcare_layering_probe(GameRejectsBox2d "${game}" "#include <box2d/box2d.h>" TRUE)
  _petcare_layering_probe(GameRejectsSqlite "${game}" "#include <sqlite3.h>" TRUE)
  _petcare_layering_probe(GameRejectsJson "${game}" "#include <nlohmann/json.hpp>" TRUE)
  _petcare_layering_probe(GameRejectsSdlBackend "${game}" "#include \"platform/sdl/SdlRenderer.h\"" TRUE)
  _petcare_layering_probe(GameRejectsHeadlessBackend "${game}" "#include \"platform/headless/HeadlessAudioBackend.h\"" TRUE)
  _petcare_layering_probe(GameRejectsShell "${game}" "#include \"platform/shell/AppRunner.h\"" TRUE)
  _petcare_layering_probe(GameRejectsSceneInternal "${game}" "#include \"platform/scene/internal/SceneBuilder.h\"" TRUE)
  _petcare_layering_probe(GameMayIncludeTheSceneLoader "${game}" "#include \"platform/scene/SceneLoader.h\"" FALSE)
  _petcare_layering_probe(CoreRejectsSdl "sdl;box2d;sqlite;json;backends" "#include <SDL2/SDL_render.h>" TRUE)
endfunction()
