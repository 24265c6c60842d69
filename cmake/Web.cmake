# The web build, configured by scripts/web.sh with emcmake: the libraries come from the prefix that script
# builds from Debian's source packages (SALON_WEB_PREFIX), under the same target names as the desktop's
# packages, and the Resources from a desktop build (SALON_WEB_RESOURCES), packed for the page.
set(SALON_WEB_PREFIX "" CACHE PATH "The web libraries built by scripts/web.sh")
set(SALON_WEB_RESOURCES "" CACHE PATH "A built Resources folder to pack for the page")
set(SALON_WEB_FONTS "" CACHE PATH "A folder whose files are packed at /usr/share/fonts (the font subsets)")
if(NOT IS_DIRECTORY "${SALON_WEB_PREFIX}/include" OR NOT IS_DIRECTORY "${SALON_WEB_RESOURCES}")
  message(FATAL_ERROR "The web build needs SALON_WEB_PREFIX and SALON_WEB_RESOURCES; run bash scripts/web.sh.")
endif()

# Exceptions: parse errors are caught where text is read. Tail calls: clang 14 resumes a routine's caller
# with one (symmetric transfer), which the browser's WebAssembly has.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)

function(salon_web_library target)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  set(files)
  foreach(lib IN LISTS arg_LIBS)
    set(file ${SALON_WEB_PREFIX}/lib/lib${lib}.a)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "${file} is missing; bash scripts/web.sh --deps builds it.")
    endif()
    list(APPEND files ${file})
  endforeach()
  set(includes ${SALON_WEB_PREFIX}/include)
  foreach(dir IN LISTS arg_INCLUDES)
    list(APPEND includes ${SALON_WEB_PREFIX}/include/${dir})
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

# In link order: a library before the ones it uses.
salon_web_library(PkgConfig::SDL2 LIBS SDL2_image SDL2_ttf SDL2_mixer harfbuzz freetype png16 SDL2 INCLUDES SDL2)
salon_web_library(PkgConfig::BOX2D LIBS box2d)
salon_web_library(PkgConfig::FRIBIDI LIBS fribidi INCLUDES fribidi)
salon_web_library(SQLite::SQLite3 LIBS sqlite3)
salon_web_library(ZLIB::ZLIB LIBS z)
salon_web_library(nlohmann_json::nlohmann_json)
# The browser's main thread is the only thread.
add_library(Threads::Threads INTERFACE IMPORTED)
set(SALON_HTTP_LIBS)

# The executable becomes salon.js + salon.wasm, with the Resources (and fonts) in salon.data, which the
# page loads with a progress bar.
function(salon_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  # SHELL: keeps each option with its value (CMake folds repeated options together otherwise).
  set(packs "SHELL:--preload-file ${SALON_WEB_RESOURCES}@/Resources")
  if(SALON_WEB_FONTS)
    list(APPEND packs "SHELL:--preload-file ${SALON_WEB_FONTS}@/usr/share/fonts")
  endif()
  # SDL2's audio and events call two of Emscripten's JavaScript helpers that only its own port asks for;
  # their names start with '$', which reaches the linker intact only from a file.
  set(funcs ${CMAKE_BINARY_DIR}/web-library-funcs.json)
  file(WRITE ${funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(${target} PRIVATE ${packs} -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
                      -sMAX_WEBGL_VERSION=2 -sEXPORTED_RUNTIME_METHODS=[callMain,ccall]
                      -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs} -lidbfs.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${SALON_WEB_RESOURCES})
endfunction()
