# The web build links the libraries that scripts/build-web-deps made with emcc from Debian's sources, under the
# same target names the desktop build takes from pkg-config, so the layers below link alike on both.
set(MURK_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Where scripts/build-web-deps installed the web libraries")
if(NOT EXISTS "${MURK_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "web libraries missing in ${MURK_WEB_PREFIX}: run scripts/build-web-deps first (make web does)")
endif()

function(murk_web_library target)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(paths)
  foreach(lib ${W_LIBS})
    list(APPEND paths "${MURK_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set(includes)
  foreach(dir ${W_INCLUDES})
    list(APPEND includes "${MURK_WEB_PREFIX}/include/${dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${paths};${W_OPTIONS}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

murk_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES SDL2)
murk_web_library(PkgConfig::SDL2_TTF LIBS SDL2_ttf freetype INCLUDES SDL2 freetype2)
murk_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES bullet)
murk_web_library(PkgConfig::SDL2_IMAGE LIBS SDL2_image png16 jpeg z INCLUDES SDL2)
murk_web_library(PkgConfig::PNG LIBS png16 z INCLUDES .)
murk_web_library(PkgConfig::JPEG LIBS jpeg INCLUDES .)
murk_web_library(ZLIB::ZLIB LIBS z INCLUDES .)
# emscripten carries OpenAL (on Web Audio) and OpenGL ES 3 (on WebGL 2) itself; the GL header is picked in one place.
murk_web_library(PkgConfig::OPENAL OPTIONS -lopenal)
murk_web_library(PkgConfig::ALSA)  # the desktop's sound system: none in the browser
murk_web_library(PkgConfig::EPOXY OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
# Downloads through the browser's fetch.
add_link_options(-sFETCH=1)
# Header-only libraries come from the desktop's Debian packages, linked into the prefix by build-web-deps
# (the system include folder itself would bring the desktop's C library headers).
foreach(target glm::glm nlohmann_json::nlohmann_json)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${MURK_WEB_PREFIX}/include/headers")
endforeach()

# The web toolchain's C++ library lacks <coroutine>: the project's own standard header stands in for it.
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web/include")
# Its compiler (clang 14) takes a routine that starts a new run of itself for endless recursion.
add_compile_options(-Wno-infinite-recursion)
# The game makes its sounds and pictures on worker threads: shared memory for every unit.
add_compile_options(-pthread)
add_link_options(-pthread)
# The console reports a failed command by throwing: the web build catches C++ exceptions as the desktop does.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
