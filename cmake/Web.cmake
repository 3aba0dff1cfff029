# The web page (scripts/web.sh): page/ in the build folder (build-web/game/page) holds
# index.html, index.js, index.wasm and index.data (the assets and the two fonts, preloaded before
# main runs) and is served as it is.
set(PETCARE_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(PETCARE_FONT_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${PETCARE_FONT_DIR}/${font})
    message(FATAL_ERROR "${PETCARE_FONT_DIR}/${font} is missing (Debian package fonts-dejavu-core)")
  endif()
endforeach()

set_target_properties(petcare PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${PETCARE_PAGE_DIR})
target_link_options(petcare PRIVATE
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file *.md"
  # The fonts keep their desktop paths, so the text cache opens them as it does there.
  "SHELL:--preload-file ${PETCARE_FONT_DIR}/DejaVuSans.ttf@${PETCARE_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${PETCARE_FONT_DIR}/DejaVuSans-Bold.ttf@${PETCARE_FONT_DIR}/DejaVuSans-Bold.ttf"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/platform/web/shell.html"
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
  ${CMAKE_SOURCE_DIR}/platform/web/shell.html ${CMAKE_SOURCE_DIR}/platform/web/page.js
  ${CMAKE_SOURCE_DIR}/platform/web/runtime_deps.js)
# The assets are packed at link time: a changed asset must relink.
file(GLOB_RECURSE PETCARE_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET petcare APPEND PROPERTY LINK_DEPENDS ${PETCARE_ASSET_FILES})
