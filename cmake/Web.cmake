# The browser build, configured with emscripten's toolchain (scripts/web-build): the game from
# the same sources as the desktop, the browser back end in place of the window, the command line,
# libcurl and the headless runner. The libraries come from scripts/web-libs (LOVELINES_WEB_LIBS,
# linked by file path: emscripten's own ports are not available offline) and the game's data
# from a desktop build's data folder (LOVELINES_WEB_DATA), packaged beside the page.
if(NOT LOVELINES_WEB_LIBS OR NOT EXISTS ${LOVELINES_WEB_LIBS}/lib/libSDL2.a)
  message(FATAL_ERROR "LOVELINES_WEB_LIBS must name the prefix scripts/web-libs printed")
endif()
set(libs ${LOVELINES_WEB_LIBS}/lib)

# Header-only libraries from the machine's packages, without the rest of the host's include
# folder (its C library is not the browser's).
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK /usr/include/nlohmann ${host_headers}/nlohmann SYMBOLIC)
file(CREATE_LINK /usr/include/utf8cpp/utf8.h ${host_headers}/utf8.h SYMBOLIC)
file(CREATE_LINK /usr/include/utf8cpp/utf8 ${host_headers}/utf8 SYMBOLIC)

set(src ${CMAKE_SOURCE_DIR}/src)
file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS ${src}/*.cpp)
# The desktop's own: its composition root, the window's command line, HTTP through libcurl, the
# scripted runner, the desktop's opener, its voice and the opener of their libraries and of the
# sound library (the browser's is linked in). The remote document and its cache are shared.
list(FILTER web_sources EXCLUDE REGEX "^${src}/app/[^/]+\\.cpp$")
list(FILTER web_sources EXCLUDE REGEX "^${src}/platform/headless/")
list(FILTER web_sources EXCLUDE REGEX "^${src}/platform/(espeak|dynamic|sdl_mixer)/")
list(FILTER web_sources EXCLUDE REGEX "^${src}/platform/http/(http_[a-z_]+|remote_address|curl_library)\\.cpp$")
list(FILTER web_sources EXCLUDE REGEX "^${src}/platform/desktop_application\\.cpp$")
list(FILTER web_sources EXCLUDE REGEX "^${src}/empty\\.cpp$")

add_executable(index ${web_sources})
target_include_directories(index PRIVATE ${CMAKE_CURRENT_LIST_DIR}/web-compat ${src} ${LOVELINES_WEB_LIBS}/include
                                         ${LOVELINES_WEB_LIBS}/include/SDL2 ${host_headers})
target_compile_options(index PRIVATE -Wall -Wextra -fexceptions
                                     -Wno-deprecated-experimental-coroutine)
set_target_properties(index PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/out)
# No threads: the browser build runs everything on the page's one thread.
target_link_libraries(index PRIVATE
  ${libs}/libSDL2_image.a ${libs}/libSDL2_ttf.a ${libs}/libfreetype.a ${libs}/libSDL2_mixer.a
  ${libs}/libSDL2.a ${libs}/libsqlite3.a)
target_link_options(index PRIVATE
  -fexceptions -lGL -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
  -sENVIRONMENT=web -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  # SDL's browser sound needs these from emscripten's library when SDL is not emscripten's own;
  # named in a file, as a shell would eat their dollar signs.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/web-library-functions.json)

# The game's data, preloaded into /data by a loader script of its own, so that a changed picture
# needs no new link.
if(LOVELINES_WEB_DATA)
  find_program(FILE_PACKAGER file_packager PATHS /usr/share/emscripten/tools REQUIRED)
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${LOVELINES_WEB_DATA}/*)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/out/index.data ${CMAKE_BINARY_DIR}/out/data.js
    COMMAND ${FILE_PACKAGER} ${CMAKE_BINARY_DIR}/out/index.data
            --preload ${LOVELINES_WEB_DATA}@/data --js-output=${CMAKE_BINARY_DIR}/out/data.js
    DEPENDS ${data_files}
    COMMENT "Packaging the game data for the browser")
  add_custom_target(web_data ALL DEPENDS ${CMAKE_BINARY_DIR}/out/index.data)
endif()
