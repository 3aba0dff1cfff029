# The page's copy of the assets (cmake -P, run by the build of the page: see Web.cmake): the
# assets folder as it is, except that every WAV sound at least MIN_MS milliseconds long becomes its Ogg
# Vorbis twin (X.wav -> X.ogg; AudioClip reads the twin when X.wav is not there). The committed
# sounds stay WAV; which ones are long is read from each file's header, so music that grows
# longer needs no change here. Files are re-encoded only when their WAV is newer, and files whose
# source went away are removed, so the copy always mirrors the assets.
#
# Sounds at least LATE_MS long (the music) go to LATE_DEST instead: the page fetches them after
# its first frame. DEST/late.txt lists them, one asset path a line, for the game to expect.
#
#   cmake -DSOURCE=assets -DDEST=build/page-assets -DLATE_DEST=build/page-late -DMIN_MS=250
#         -DLATE_MS=10000 -DOGGENC=/usr/bin/oggenc -DQUALITY=2 -P WebAssets.cmake
cmake_minimum_required(VERSION 3.20)
foreach(var SOURCE DEST LATE_DEST MIN_MS LATE_MS OGGENC QUALITY)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "WebAssets.cmake: -D${var}= is missing")
  endif()
endforeach()

# Seconds of sound in a PCM WAV file: data bytes over the header's byte rate (offset 28). The
# data chunk is found by name, since other chunks may come before it.
function(wav_seconds file out)
  file(READ ${file} head LIMIT 4096 HEX)
  string(SUBSTRING "${head}" 56 8 rate_hex)
  string(FIND "${head}" "64617461" data_at)  # "data"
  if(data_at LESS 0 OR rate_hex STREQUAL "")
    message(FATAL_ERROR "WebAssets.cmake: ${file} is not a WAV file with a data chunk")
  endif()
  math(EXPR size_at "${data_at} + 8")
  string(SUBSTRING "${head}" ${size_at} 8 size_hex)
  # Little-endian hex to a number.
  foreach(name rate size)
    set(hex "${${name}_hex}")
    string(SUBSTRING "${hex}" 6 2 b3)
    string(SUBSTRING "${hex}" 4 2 b2)
    string(SUBSTRING "${hex}" 2 2 b1)
    string(SUBSTRING "${hex}" 0 2 b0)
    math(EXPR ${name} "0x${b3}${b2}${b1}${b0}")
  endforeach()
  if(rate EQUAL 0)
    message(FATAL_ERROR "WebAssets.cmake: ${file} has a byte rate of 0")
  endif()
  # Milliseconds, as cmake's arithmetic is integral.
  math(EXPR ms "${size} * 1000 / ${rate}")
  set(${out} ${ms} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${SOURCE}/*)
set(wanted ${DEST}/late.txt)
set(late "")
set(encoded 0)
foreach(rel ${sources})
  if(rel MATCHES "\\.md$")
    continue()
  endif()
  set(src ${SOURCE}/${rel})
  set(dest ${DEST}/${rel})
  if(rel MATCHES "\\.wav$")
    wav_seconds(${src} ms)
    if(ms GREATER_EQUAL MIN_MS)
      string(REGEX REPLACE "\\.wav$" ".ogg" dest ${dest})
      if(ms GREATER_EQUAL LATE_MS)
        string(REGEX REPLACE "\\.wav$" ".ogg" late_rel ${rel})
        set(dest ${LATE_DEST}/${late_rel})
        string(APPEND late "${late_rel}\n")
      endif()
      list(APPEND wanted ${dest})
      if(NOT EXISTS ${dest} OR ${src} IS_NEWER_THAN ${dest})
        get_filename_component(dir ${dest} DIRECTORY)
        file(MAKE_DIRECTORY ${dir})
        execute_process(COMMAND ${OGGENC} --quiet -q ${QUALITY} -o ${dest}.part ${src} RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
          message(FATAL_ERROR "WebAssets.cmake: ${OGGENC} could not encode ${src}")
        endif()
        file(RENAME ${dest}.part ${dest})
        math(EXPR encoded "${encoded} + 1")
      endif()
      continue()
    endif()
  endif()
  list(APPEND wanted ${dest})
  # Copies keep the source's time, and a file of the same time is not copied again.
  get_filename_component(dir ${dest} DIRECTORY)
  file(COPY ${src} DESTINATION ${dir})
endforeach()

# Rewritten only when it changes, so an unchanged list relinks nothing.
set(list_file ${DEST}/late.txt)
set(old_late "")
if(EXISTS ${list_file})
  file(READ ${list_file} old_late)
endif()
if(NOT old_late STREQUAL late)
  file(WRITE ${list_file} "${late}")
endif()

file(GLOB_RECURSE present ${DEST}/* ${LATE_DEST}/*)
foreach(f ${present})
  if(NOT f IN_LIST wanted)
    file(REMOVE ${f})
  endif()
endforeach()
if(encoded GREATER 0)
  message(STATUS "page assets: ${encoded} sound(s) encoded as Ogg Vorbis")
endif()
