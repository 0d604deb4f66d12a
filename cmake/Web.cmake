# The browser build (Emscripten): the same engine, game and program, linked against the libraries
# scripts/web-libs builds into HF_WEB_PREFIX, with the assets of a desktop build packed into the
# page's data package. The result is one folder, ${HF_WEB_SITE}, any static file server can serve.

set(HF_WEB_PREFIX "$ENV{HF_WEB_PREFIX}" CACHE PATH "Where scripts/web-libs installed the web libraries")
set(HF_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/dev/assets" CACHE PATH "Built assets of a desktop build")
set(HF_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "The page's folder")
if(NOT EXISTS "${HF_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "HF_WEB_PREFIX (${HF_WEB_PREFIX}) holds no web libraries: run scripts/build-web")
endif()

# The page reads its assets from the data package, mounted at /assets.
set(HF_ASSET_DIR "/assets")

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
hf_web_target(PkgConfig::SDL2_MIXER INCLUDES /SDL2 LIBS libSDL2_mixer.a)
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
target_link_options(hoopflick PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=4194304 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=[_main,_hf_web_state,_hf_web_dump]"
  "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,UTF8ToString,addRunDependency,removeRunDependency,FS_createPath,FS_createDataFile,FS_createPreloadedFile,FS_unlink]"
  --pre-js ${HF_WEB_DIR}/pre.js)
# SDL's audio calls these two JavaScript helpers of Emscripten. Single quotes keep the shell off
# the "$" of the names.
string(APPEND CMAKE_EXE_LINKER_FLAGS " -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']")
set_target_properties(hoopflick PROPERTIES SUFFIX ".js" LINK_DEPENDS ${HF_WEB_DIR}/pre.js
                      RUNTIME_OUTPUT_DIRECTORY ${HF_WEB_SITE})

# The data packages: the game's assets and the fonts it opens (at their desktop paths, so the
# text code is the same). The CJK font is large and comes in its own package, fetched after the
# page started unless the browser's language needs it at once.
find_program(HF_FILE_PACKAGER NAMES file_packager.py
             PATHS /usr/share/emscripten/tools ${EMSCRIPTEN_ROOT_PATH}/tools REQUIRED)
find_program(HF_PYTHON NAMES python3 REQUIRED)
set(HF_FONTS /usr/share/fonts/truetype/noto)
set(HF_FONT_FILES NotoSans-Regular.ttf NotoSans-Bold.ttf NotoSansThai-Regular.ttf NotoSansThai-Bold.ttf
    NotoSansDevanagari-Regular.ttf NotoSansDevanagari-Bold.ttf NotoSansArabic-Regular.ttf NotoSansArabic-Bold.ttf)
set(HF_FONT_ARGS)
foreach(f ${HF_FONT_FILES})
  list(APPEND HF_FONT_ARGS "${HF_FONTS}/${f}@${HF_FONTS}/${f}")
endforeach()
set(HF_CJK /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
if(NOT EXISTS "${HF_WEB_ASSETS}/manifest.txt")
  message(FATAL_ERROR "HF_WEB_ASSETS (${HF_WEB_ASSETS}) holds no built assets: build hf_assets of a desktop preset first")
endif()
file(GLOB_RECURSE HF_WEB_ASSET_FILES CONFIGURE_DEPENDS ${HF_WEB_ASSETS}/*)
add_custom_command(OUTPUT ${HF_WEB_SITE}/hoopflick.data ${HF_WEB_SITE}/hoopflick.data.js
  COMMAND ${HF_PYTHON} ${HF_FILE_PACKAGER} ${HF_WEB_SITE}/hoopflick.data --preload ${HF_WEB_ASSETS}@/assets
          ${HF_FONT_ARGS} --js-output=${HF_WEB_SITE}/hoopflick.data.js --no-node
  DEPENDS ${HF_WEB_ASSET_FILES} WORKING_DIRECTORY ${HF_WEB_SITE} COMMENT "Packing the page's assets")
add_custom_command(OUTPUT ${HF_WEB_SITE}/fonts-cjk.data ${HF_WEB_SITE}/fonts-cjk.data.js
  COMMAND ${HF_PYTHON} ${HF_FILE_PACKAGER} ${HF_WEB_SITE}/fonts-cjk.data --preload ${HF_CJK}@${HF_CJK}
          --js-output=${HF_WEB_SITE}/fonts-cjk.data.js --no-node
  DEPENDS ${HF_CJK} WORKING_DIRECTORY ${HF_WEB_SITE} COMMENT "Packing the CJK font")
set(HF_PAGE_FILES)
foreach(f index.html icon.svg)
  add_custom_command(OUTPUT ${HF_WEB_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${HF_WEB_DIR}/${f} ${HF_WEB_SITE}/${f} DEPENDS ${HF_WEB_DIR}/${f})
  list(APPEND HF_PAGE_FILES ${HF_WEB_SITE}/${f})
endforeach()
add_custom_target(hf_web_page ALL DEPENDS ${HF_WEB_SITE}/hoopflick.data ${HF_WEB_SITE}/fonts-cjk.data ${HF_PAGE_FILES})
add_dependencies(hoopflick hf_web_page)
