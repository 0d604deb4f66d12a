# The browser build (Emscripten): the same engine, game and program, built for size and linked
# against the libraries scripts/web-libs builds into HF_WEB_PREFIX, with the assets of a desktop
# build packed into the page's data packs (the start set before the program runs, the rest when a
# scene needs it) and fonts cut to the game's texts. The result is one folder, ${HF_WEB_SITE}, any
# static file server can serve; every text file also lies there gzip-compressed (<file>.gz) for
# servers that send precompressed files.

set(HF_WEB_PREFIX "$ENV{HF_WEB_PREFIX}" CACHE PATH "Where scripts/web-libs installed the web libraries")
set(HF_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/dev/assets" CACHE PATH "Built assets of a desktop build")
set(HF_WEB_PACK_TABLE "${HF_WEB_ASSETS}/../asset-packs.json" CACHE FILEPATH "The desktop build's pack table (tools/asset_packs.py)")
set(HF_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "The page's folder")
if(NOT EXISTS "${HF_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "HF_WEB_PREFIX (${HF_WEB_PREFIX}) holds no web libraries: run scripts/build-web")
endif()

# The page reads its assets from the data packs, written below /assets.
set(HF_ASSET_DIR "/assets")
# Built for size: the page's download is mostly code.
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")

# One interface target per library, named as the desktop build names them, so engine/ and game/
# link the same names on both platforms.
function(hf_web_target name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM A_INCLUDES PREPEND "${HF_WEB_PREFIX}/include")
  list(TRANSFORM A_LIBS PREPEND "${HF_WEB_PREFIX}/lib/")
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${A_LIBS}")
endfunction()
hf_web_target(PkgConfig::SDL2 INCLUDES /SDL2 /. LIBS libSDL2.a)
hf_web_target(PkgConfig::SDL2_IMAGE INCLUDES /SDL2 LIBS libSDL2_image.a libpng16.a libz.a)
hf_web_target(PkgConfig::SDL2_MIXER INCLUDES /SDL2 LIBS libSDL2_mixer.a libvorbisfile.a libvorbis.a libogg.a)
hf_web_target(PkgConfig::SDL2_TTF INCLUDES /SDL2 LIBS libSDL2_ttf.a libharfbuzz.a libfreetype.a)
hf_web_target(PkgConfig::BULLET INCLUDES /bullet
              LIBS libBulletSoftBody.a libBulletDynamics.a libBulletCollision.a libLinearMath.a)
hf_web_target(pugixml::pugixml INCLUDES /. LIBS libpugixml.a)
hf_web_target(nlohmann_json::nlohmann_json INCLUDES /.)
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)        # WebGL 2 comes with the link flags below
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # the page runs on one thread
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)     # no curl in a browser: see engine/platform/Http*

# What this Emscripten's C++ library lacks: <coroutine> (it has <experimental/coroutine>) and the
# floating-point from_chars. cmake/web-include fills both in.
if(NOT EXISTS "${EMSCRIPTEN_SYSROOT}/include/c++/v1/coroutine")
  include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web-include)
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()

# Exceptions are caught in a few places (JSON parsing, scene loads): keep catching on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_subdirectory(engine)
add_subdirectory(game)
# The desktop host answers in the page too (locale, sandbox store and video, links in a new tab);
# the match client (host/online) waits for the page's own WebSocket under it, so only the reading
# of the match server's address (the board page's) comes along for now.
file(GLOB HF_HOST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/*.cpp)
list(APPEND HF_HOST_SOURCES ${PROJECT_SOURCE_DIR}/host/online/MatchServerUrl.cpp)
add_library(hf_host STATIC ${HF_HOST_SOURCES})
target_include_directories(hf_host PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(hf_host PUBLIC hf_game PRIVATE hf_warnings)

file(GLOB HF_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/web/*.cpp)
add_executable(hoopflick ${HF_APP_SOURCES})
target_link_libraries(hoopflick PRIVATE hf_host hf_game hf_warnings PkgConfig::SDL2)
target_compile_definitions(hoopflick PRIVATE HF_VERSION="${PROJECT_VERSION}")
set(HF_WEB_DIR ${PROJECT_SOURCE_DIR}/app/web)
set(HF_WEB_JS ${HF_WEB_DIR}/pre.js ${HF_WEB_DIR}/packs.js ${HF_WEB_DIR}/lifecycle.js)
set(HF_WEB_PRE_JS)
foreach(f ${HF_WEB_JS})
  list(APPEND HF_WEB_PRE_JS "SHELL:--pre-js ${f}")
endforeach()
target_link_options(hoopflick PRIVATE
  -Oz -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=4194304 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=[_main,_hf_web_state,_hf_web_dump,_hf_web_resumed]"
  "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,UTF8ToString,addRunDependency,removeRunDependency]"
  ${HF_WEB_PRE_JS} "SHELL:--js-library ${HF_WEB_DIR}/library.js")
# SDL's audio calls these two JavaScript helpers of Emscripten. Single quotes keep the shell off
# the "$" of the names.
string(APPEND CMAKE_EXE_LINKER_FLAGS " -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']")
set_target_properties(hoopflick PROPERTIES SUFFIX ".js" LINK_DEPENDS "${HF_WEB_JS};${HF_WEB_DIR}/library.js"
                      RUNTIME_OUTPUT_DIRECTORY ${HF_WEB_SITE})

# Fonts cut to the characters of the game's own texts (the string literals of game/ and host/, the
# text resources), with fontTools from Debian: Debian's own python3 runs it.
find_program(HF_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(HF_PYTHON NAMES python3 REQUIRED)
find_program(HF_RSVG NAMES rsvg-convert REQUIRED)
set(HF_FONT_ROOT /usr/share/fonts)
set(HF_FONT_FILES truetype/noto/NotoSans-Regular.ttf truetype/noto/NotoSans-Bold.ttf
    truetype/noto/NotoSansThai-Regular.ttf truetype/noto/NotoSansThai-Bold.ttf
    truetype/noto/NotoSansDevanagari-Regular.ttf truetype/noto/NotoSansDevanagari-Bold.ttf
    truetype/noto/NotoSansArabic-Regular.ttf truetype/noto/NotoSansArabic-Bold.ttf
    opentype/noto/NotoSansCJK-Regular.ttc opentype/noto/NotoSansCJK-Bold.ttc)
file(GLOB_RECURSE HF_TEXT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h
     ${PROJECT_SOURCE_DIR}/host/*.cpp ${PROJECT_SOURCE_DIR}/host/*.h ${PROJECT_SOURCE_DIR}/assets/My/*.txt)
set(HF_FONT_SUBSETS ${CMAKE_BINARY_DIR}/font-subsets)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/font-subsets.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${HF_FONT_SUBSETS}
  COMMAND ${HF_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/tools/make_fonts.py ${HF_FONT_SUBSETS} ${HF_FONT_ROOT}
          ${PROJECT_SOURCE_DIR}/game ${PROJECT_SOURCE_DIR}/host ${PROJECT_SOURCE_DIR}/assets/My -- ${HF_FONT_FILES}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/font-subsets.stamp
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_fonts.py ${HF_TEXT_SOURCES} COMMENT "Cutting the fonts to the game's texts")

# The data packs and their table.
if(NOT EXISTS "${HF_WEB_ASSETS}/manifest.txt" OR NOT EXISTS "${HF_WEB_PACK_TABLE}")
  message(FATAL_ERROR "HF_WEB_ASSETS (${HF_WEB_ASSETS}) holds no built assets and pack table: build hf_assets of a desktop preset first")
endif()
file(GLOB_RECURSE HF_WEB_ASSET_FILES CONFIGURE_DEPENDS ${HF_WEB_ASSETS}/*.png ${HF_WEB_ASSETS}/*.ogg ${HF_WEB_ASSETS}/*.txt
     ${HF_WEB_ASSETS}/*.html)
add_custom_command(OUTPUT ${HF_WEB_SITE}/packs.json
  COMMAND ${HF_PYTHON} ${PROJECT_SOURCE_DIR}/tools/make_web_packs.py ${HF_WEB_SITE} ${HF_WEB_ASSETS}
          ${HF_WEB_PACK_TABLE} ${HF_FONT_SUBSETS} ${HF_FONT_ROOT}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_web_packs.py ${HF_WEB_ASSET_FILES} ${HF_WEB_PACK_TABLE}
          ${CMAKE_BINARY_DIR}/font-subsets.stamp
  COMMENT "Packing the page's assets and fonts")

# The page: its document, the icons (the SVG drawn at the sizes an installed app shows), the web
# app manifest and the service worker's source.
set(HF_PAGE_FILES)
foreach(f index.html icon.svg manifest.webmanifest)
  add_custom_command(OUTPUT ${HF_WEB_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${HF_WEB_DIR}/${f} ${HF_WEB_SITE}/${f} DEPENDS ${HF_WEB_DIR}/${f})
  list(APPEND HF_PAGE_FILES ${HF_WEB_SITE}/${f})
endforeach()
foreach(size 192 512)
  add_custom_command(OUTPUT ${HF_WEB_SITE}/icon-${size}.png
    COMMAND ${HF_RSVG} -w ${size} -h ${size} -o ${HF_WEB_SITE}/icon-${size}.png ${HF_WEB_DIR}/icon.svg
    DEPENDS ${HF_WEB_DIR}/icon.svg)
  list(APPEND HF_PAGE_FILES ${HF_WEB_SITE}/icon-${size}.png)
endforeach()
add_custom_target(hf_web_page ALL DEPENDS ${HF_WEB_SITE}/packs.json ${HF_PAGE_FILES})
add_dependencies(hoopflick hf_web_page)

# Last, once the program is linked: the service worker with this build's file list and version,
# and the compressed copies.
add_custom_target(hf_web_site ALL
  COMMAND ${HF_PYTHON} ${PROJECT_SOURCE_DIR}/tools/finish_web_site.py ${HF_WEB_SITE} ${HF_WEB_DIR}/sw.js
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/finish_web_site.py ${HF_WEB_DIR}/sw.js
  COMMENT "Writing the service worker and the compressed files")
add_dependencies(hf_web_site hoopflick hf_web_page)
