# The web page (scripts/web.sh): page/ in the build folder (build-web/game/page) holds
# index.html, index.js, index.wasm and index.data (the assets and the two fonts, preloaded before
# main runs), assets/ (the music, fetched after the first frame) and is served as it is.
set(PETCARE_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(PETCARE_FONT_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${PETCARE_FONT_DIR}/${font})
    message(FATAL_ERROR "${PETCARE_FONT_DIR}/${font} is missing (Debian package fonts-dejavu-core)")
  endif()
endforeach()

# SDL2_mixer decodes Ogg Vorbis through libvorbisfile, whose package file names neither of the
# two libraries under it.
if(TARGET vorbisfile::vorbisfile)
  find_library(PETCARE_VORBIS_LIB vorbis REQUIRED)
  find_library(PETCARE_OGG_LIB ogg REQUIRED)
  set_property(TARGET vorbisfile::vorbisfile APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${PETCARE_VORBIS_LIB} ${PETCARE_OGG_LIB})
endif()

# The page's assets: a mirror of assets/ with the long sounds as Ogg Vorbis (WebAssets.cmake).
find_program(PETCARE_OGGENC oggenc)
if(NOT PETCARE_OGGENC)
  message(FATAL_ERROR "oggenc is missing (Debian package vorbis-tools; scripts/deps.sh --web)")
endif()
# All but the shortest clicks: even a half-second clip is ten times smaller as Ogg Vorbis, and the
# page's weight is mostly sound otherwise.
set(PETCARE_WEB_OGG_MS 250 CACHE STRING "WAV sounds at least this many milliseconds long ship as Ogg Vorbis on the page")
set(PETCARE_WEB_OGG_QUALITY 2 CACHE STRING "oggenc quality (-1 to 10) of the page's Ogg sounds")
# Music and other long sounds are not in the first download: the page fetches them once its
# first frame is up, and the game plays each when it lands.
set(PETCARE_WEB_LATE_MS 10000 CACHE STRING "sounds at least this many milliseconds long are fetched after the page's first frame")
set(PETCARE_PAGE_ASSETS ${CMAKE_BINARY_DIR}/page-assets)
set(PETCARE_PAGE_LATE ${CMAKE_BINARY_DIR}/page-late)
file(GLOB_RECURSE PETCARE_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/page-assets.stamp
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/assets -DDEST=${PETCARE_PAGE_ASSETS}
    -DLATE_DEST=${PETCARE_PAGE_LATE} -DMIN_MS=${PETCARE_WEB_OGG_MS} -DLATE_MS=${PETCARE_WEB_LATE_MS}
    -DOGGENC=${PETCARE_OGGENC} -DQUALITY=${PETCARE_WEB_OGG_QUALITY}
    -P ${CMAKE_SOURCE_DIR}/cmake/WebAssets.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/page-assets.stamp
  DEPENDS ${PETCARE_ASSET_FILES} ${CMAKE_SOURCE_DIR}/cmake/WebAssets.cmake
  COMMENT "page assets (long sounds as Ogg Vorbis)" VERBATIM)
add_custom_target(petcare_page_assets DEPENDS ${CMAKE_BINARY_DIR}/page-assets.stamp)
add_dependencies(petcare petcare_page_assets)

# The fonts cut down to the Latin, punctuation and symbol blocks (the game's texts are numbers and
# short Latin words): a third of their size. The desktop keeps the whole fonts.
find_program(PETCARE_FONT_SUBSET pyftsubset)
if(NOT PETCARE_FONT_SUBSET)
  message(FATAL_ERROR "pyftsubset is missing (Debian package fonttools; scripts/deps.sh --web)")
endif()
set(PETCARE_PAGE_FONTS ${CMAKE_BINARY_DIR}/page-fonts)
set(PETCARE_FONT_BLOCKS "U+0020-024F,U+0300-036F,U+2000-206F,U+20A0-20CF,U+2100-218F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-27BF")
set(PETCARE_PAGE_FONT_FILES "")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  add_custom_command(OUTPUT ${PETCARE_PAGE_FONTS}/${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PETCARE_PAGE_FONTS}
    COMMAND ${PETCARE_FONT_SUBSET} ${PETCARE_FONT_DIR}/${font} --unicodes=${PETCARE_FONT_BLOCKS} --layout-features=*
      --output-file=${PETCARE_PAGE_FONTS}/${font}
    DEPENDS ${PETCARE_FONT_DIR}/${font} COMMENT "page font ${font}" VERBATIM)
  list(APPEND PETCARE_PAGE_FONT_FILES ${PETCARE_PAGE_FONTS}/${font})
endforeach()
add_custom_target(petcare_page_fonts DEPENDS ${PETCARE_PAGE_FONT_FILES})
add_dependencies(petcare petcare_page_fonts)

# The page template with the files its script will ask for named in its head, so their download
# (and the wasm's compile, streamed as it comes) starts while the browser is still reading the
# script instead of after it: the game's wasm and data, the bare page's wasm alone.
function(petcare_page_shell out)
  set(PAGE_PRELOAD "")
  foreach(file ${ARGN})
    string(APPEND PAGE_PRELOAD "<link rel=\"preload\" href=\"${file}\" as=\"fetch\" crossorigin=\"anonymous\">\n")
  endforeach()
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/shell.html ${out} @ONLY)
endfunction()
petcare_page_shell(${CMAKE_BINARY_DIR}/shell/game.html index.wasm index.data)
petcare_page_shell(${CMAKE_BINARY_DIR}/shell/bare.html index.wasm)

set_target_properties(petcare PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${PETCARE_PAGE_DIR})
target_link_options(petcare PRIVATE
  "SHELL:--preload-file ${PETCARE_PAGE_ASSETS}@/assets"
  # The fonts keep their desktop paths, so the text cache opens them as it does there.
  "SHELL:--preload-file ${PETCARE_PAGE_FONTS}/DejaVuSans.ttf@${PETCARE_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${PETCARE_PAGE_FONTS}/DejaVuSans-Bold.ttf@${PETCARE_FONT_DIR}/DejaVuSans-Bold.ttf"
  "SHELL:--shell-file ${CMAKE_BINARY_DIR}/shell/game.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/page.js"
  -sENVIRONMENT=web
  # The HTML minifier step of this emscripten package fails; the page is small anyway.
  -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  # Frames come from the browser; main() returns and the runtime stays.
  -sEXIT_RUNTIME=0
  # What SDL's audio code calls in the page's runtime (see the library file).
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/web/runtime_deps.js"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','stringToUTF8','getValue','FS']"
)
set_property(TARGET petcare APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_BINARY_DIR}/shell/game.html ${CMAKE_SOURCE_DIR}/platform/web/page.js
  ${CMAKE_SOURCE_DIR}/platform/web/runtime_deps.js)
# The assets are packed at link time: a changed asset must relink.
set_property(TARGET petcare APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/page-assets.stamp ${PETCARE_PAGE_FONT_FILES})

# After each link: the manifest, icons, service worker and precompressed copies (WebOffline.cmake).
find_program(PETCARE_RSVG rsvg-convert)
find_program(PETCARE_GZIP gzip)
if(NOT PETCARE_RSVG OR NOT PETCARE_GZIP)
  message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) or gzip is missing (scripts/deps.sh --web)")
endif()
add_custom_command(TARGET petcare POST_BUILD
  # The late files beside the page, under the address the page fetches them from (assets/...).
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PETCARE_PAGE_DIR}/assets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PETCARE_PAGE_LATE} ${PETCARE_PAGE_DIR}/assets
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${PETCARE_PAGE_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DRSVG=${PETCARE_RSVG}
    -DGZIP=${PETCARE_GZIP} -P ${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake
  VERBATIM)
set_property(TARGET petcare APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/sw.js
  ${CMAKE_SOURCE_DIR}/platform/web/manifest.json ${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake)

# The browser test's reference (platform/web/bare/BarePage.cpp): the same page template around a bare SDL
# program, in bare/ beside page/.
add_executable(petcare_bare_page ${CMAKE_SOURCE_DIR}/platform/web/bare/BarePage.cpp)
target_link_libraries(petcare_bare_page PRIVATE SDL2::SDL2)
set_target_properties(petcare_bare_page PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bare)
target_link_options(petcare_bare_page PRIVATE
  "SHELL:--shell-file ${CMAKE_BINARY_DIR}/shell/bare.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/page.js"
  -sENVIRONMENT=web -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','getValue']")
set_property(TARGET petcare_bare_page APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_BINARY_DIR}/shell/bare.html ${CMAKE_SOURCE_DIR}/platform/web/page.js)
