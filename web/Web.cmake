# The browser build's libraries, under the target names the desktop build uses.
# scripts/web-deps builds the compiled ones into GATERUNNER_WEB_PREFIX from
# Debian's source packages; the header-only ones come from the host's Debian
# packages, linked into that prefix's include directory.
set(GATERUNNER_WEB_PREFIX "$ENV{HOME}/.cache/gaterunner-web/prefix" CACHE PATH
    "Where scripts/web-deps installed the browser build's libraries")
option(GATERUNNER_WEB_TEST_HOOK "Expose the page's test probe (browser test builds only)" OFF)
if(NOT EXISTS ${GATERUNNER_WEB_PREFIX}/lib/libSDL2_mixer.a)
  message(FATAL_ERROR "No browser libraries in ${GATERUNNER_WEB_PREFIX}: run scripts/web-deps")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${GATERUNNER_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${GATERUNNER_WEB_PREFIX})
include_directories(SYSTEM ${GATERUNNER_WEB_PREFIX}/include)
# Emscripten 3.1.6's libc++ lacks <coroutine> (its clang has the language feature): a stand-in.
include(CheckIncludeFileCXX)
check_include_file_cxx(coroutine GATERUNNER_HAS_COROUTINE_HEADER -std=c++20)
if(NOT GATERUNNER_HAS_COROUTINE_HEADER)
  include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
endif()
# Every C++ exception is caught as on the desktop (Emscripten aborts on them by default).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(ENV{PKG_CONFIG_LIBDIR} ${GATERUNNER_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(ZLIB REQUIRED)
set(OPENSSL_ROOT_DIR ${GATERUNNER_WEB_PREFIX})
set(OPENSSL_USE_STATIC_LIBS TRUE)
find_package(OpenSSL REQUIRED)
# SDL2 and SDL2_mixer by their files: Emscripten's sysroot holds a CMake file of its own for SDL2
# (its downloadable port) that find_package would take, and the static SDL2_mixer has no .pc file.
add_library(PkgConfig::SDL2 STATIC IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES IMPORTED_LOCATION ${GATERUNNER_WEB_PREFIX}/lib/libSDL2.a
                      INTERFACE_INCLUDE_DIRECTORIES ${GATERUNNER_WEB_PREFIX}/include/SDL2)
add_library(PkgConfig::SDL2_MIXER STATIC IMPORTED)
set_target_properties(PkgConfig::SDL2_MIXER PROPERTIES
                      IMPORTED_LOCATION ${GATERUNNER_WEB_PREFIX}/lib/libSDL2_mixer.a
                      INTERFACE_LINK_LIBRARIES PkgConfig::SDL2)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
add_library(spdlog::spdlog INTERFACE IMPORTED)
set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_COMPILE_DEFINITIONS SPDLOG_HEADER_ONLY
                                                INTERFACE_LINK_LIBRARIES fmt::fmt)
# No threads in the page: work meant for a thread runs on the main one (engine/platform/Background.h).
add_library(Threads::Threads INTERFACE IMPORTED)
# WebGL 2's entry points need no loader.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
# libstb-dev's headers with their implementations compiled here (the desktop links Debian's libstb).
add_library(stb STATIC ${CMAKE_SOURCE_DIR}/web/stb.c)
target_include_directories(stb PRIVATE /usr/include/stb)

# The page: the content as preloaded files, the data directory on IndexedDB, WebGL 2; beside
# it the installable app's files: the manifest, its icons (drawn by tools/make_ui_skin.py) and
# the offline worker, stamped with a hash of this build's files.
set(GATERUNNER_PAGE_SOURCES ${CMAKE_SOURCE_DIR}/web/page)
function(gr_web_page target)
  set(page ${GATERUNNER_PAGE_SOURCES})
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sTOTAL_STACK=8388608 -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString]"
    # Emscripten functions SDL's audio calls from its scripts: the resume of its context on the
    # first touch, click or key, and dynCall (named in a file: the shell would take '$' for a variable).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    # The engine's fonts, at the paths it reads them from (fonts-dejavu-core, fonts-droid-fallback).
    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "SHELL:--preload-file /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf@/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"
    "SHELL:--pre-js ${page}/pre.js" "SHELL:--shell-file ${page}/shell.html")
  # The page's other files too, so that the stamp below runs again when one changes.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page}/pre.js
               ${CMAKE_SOURCE_DIR}/web/library-funcs.json ${page}/shell.html ${page}/page.js
               ${page}/sw.js.in ${page}/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/StampPage.cmake)
  if(GATERUNNER_WEB_TEST_HOOK)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/web/TestHook.cpp)
  endif()

  set(icons ${CMAKE_BINARY_DIR}/icons)
  add_custom_command(OUTPUT ${icons}/icon-192.png ${icons}/icon-512.png ${icons}/icon-maskable-512.png
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/make_ui_skin.py
            --icon ${CMAKE_SOURCE_DIR}/content-src/UI/Icon.json --out ${icons}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_ui_skin.py ${CMAKE_SOURCE_DIR}/content-src/UI/Icon.json
    COMMENT "Drawing the app's icons")
  add_custom_target(${target}_icons DEPENDS ${icons}/icon-192.png)
  add_dependencies(${target} ${target}_icons)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DOUT=${CMAKE_BINARY_DIR} -DNAME=${target}
            -P ${CMAKE_SOURCE_DIR}/web/StampPage.cmake
    COMMENT "Stamping the offline worker with this build")
endfunction()

# clang 14 crashes splitting one coroutine of this file at -O2 and above (wasm32, with exceptions).
set_source_files_properties(${CMAKE_SOURCE_DIR}/framework/util/BehaviourExtensions.cpp
                            PROPERTIES COMPILE_OPTIONS -O1)
