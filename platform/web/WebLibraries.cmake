# The libraries of a browser build: compiled for WebAssembly into ROADWRIGHT_WEB_PREFIX by scripts/web, under the
# same target names the desktop build finds through pkg-config, so the rest of the build reads the same.
set(ROADWRIGHT_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries built for the browser")
if(NOT EXISTS "${ROADWRIGHT_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "No browser libraries in '${ROADWRIGHT_WEB_PREFIX}': build through scripts/web")
endif()

function(roadwright_web_library name)
    cmake_parse_arguments(PARSE_ARGV 1 LIBRARY "" "" "INCLUDES;ARCHIVES")
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    list(TRANSFORM LIBRARY_INCLUDES PREPEND "${ROADWRIGHT_WEB_PREFIX}/include")
    list(TRANSFORM LIBRARY_ARCHIVES PREPEND "${ROADWRIGHT_WEB_PREFIX}/lib/")
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${LIBRARY_INCLUDES}"
                                             INTERFACE_LINK_LIBRARIES "${LIBRARY_ARCHIVES}")
endfunction()

roadwright_web_library(SDL2::SDL2 INCLUDES /SDL2 ARCHIVES libSDL2.a)
roadwright_web_library(PkgConfig::SDL2_TTF INCLUDES /SDL2 ARCHIVES libSDL2_ttf.a libfreetype.a)
roadwright_web_library(PkgConfig::SQLITE3 INCLUDES / ARCHIVES libsqlite3.a)
roadwright_web_library(PkgConfig::BULLET INCLUDES /bullet
                       ARCHIVES libBulletDynamics.a libBulletCollision.a libLinearMath.a)
roadwright_web_library(PkgConfig::STB INCLUDES /stb ARCHIVES libstb.a)
roadwright_web_library(nlohmann_json::nlohmann_json INCLUDES /)
# One thread: the browser's main thread runs the whole game.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# The game's libraries go in whole (their types register themselves); CMake knows no such feature for emscripten's
# linker, which takes the usual flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
