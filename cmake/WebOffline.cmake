# What makes the page an installable app that plays offline (cmake -P, run after each link of the
# page; see Web.cmake): the manifest and its icons (drawn from the game's logo), the service
# worker with this build's version and file list, and a gzip copy of every file beside it, which
# scripts/web_serve.py sends with "Content-Encoding: gzip" to browsers that take it.
#
#   cmake -DPAGE_DIR=build/page -DSOURCE_DIR=. -DRSVG=/usr/bin/rsvg-convert -DGZIP=/usr/bin/gzip
#         -P WebOffline.cmake
cmake_minimum_required(VERSION 3.20)
foreach(var PAGE_DIR SOURCE_DIR RSVG GZIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "WebOffline.cmake: -D${var}= is missing")
  endif()
endforeach()

set(web ${SOURCE_DIR}/platform/web)
configure_file(${web}/manifest.json ${PAGE_DIR}/manifest.json COPYONLY)
set(logo ${SOURCE_DIR}/assets/sprites/ui/paw_logo.svg)
foreach(size 192 512)
  set(icon ${PAGE_DIR}/icon-${size}.png)
  if(NOT EXISTS ${icon} OR ${logo} IS_NEWER_THAN ${icon})
    execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${icon} ${logo} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "WebOffline.cmake: ${RSVG} could not draw ${icon} from ${logo}")
    endif()
  endif()
endforeach()

# Everything the page loads; the worker caches exactly these. The version is a hash of all of
# them, so any change to any file is a new version and nothing else is.
set(files index.html index.js index.wasm index.data manifest.json icon-192.png icon-512.png)
# The files fetched after the first frame (the music), as the page asks for them.
file(GLOB_RECURSE late RELATIVE ${PAGE_DIR} ${PAGE_DIR}/assets/*)
list(FILTER late EXCLUDE REGEX "\\.gz$")
list(SORT late)
list(APPEND files ${late})
set(hashes "")
set(list "")
foreach(f ${files})
  if(NOT EXISTS ${PAGE_DIR}/${f})
    message(FATAL_ERROR "WebOffline.cmake: the page has no ${f}")
  endif()
  file(SHA256 ${PAGE_DIR}/${f} h)
  string(APPEND hashes "${f} ${h}\n")
  string(APPEND list "\"${f}\", ")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
string(REGEX REPLACE ", $" "" PAGE_FILES "${list}")
configure_file(${web}/sw.js ${PAGE_DIR}/sw.js @ONLY)
file(WRITE ${PAGE_DIR}/version.txt "${PAGE_VERSION}\n")

# Precompressed copies, kept only while they are newer than their file.
foreach(f ${files} sw.js)
  set(path ${PAGE_DIR}/${f})
  if(NOT EXISTS ${path}.gz OR ${path} IS_NEWER_THAN ${path}.gz)
    execute_process(COMMAND ${GZIP} -9 -n -k -f ${path} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "WebOffline.cmake: ${GZIP} could not compress ${path}")
    endif()
  endif()
endforeach()
message(STATUS "page version ${PAGE_VERSION}")
