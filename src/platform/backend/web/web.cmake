# The browser build (WebAssembly with emscripten): the game linked with the web backend into
# game.js + game.wasm, with the text resources and sounds packed into game.data. Include it
# after the engine and game libraries are defined; outside emscripten it does nothing.
#   BRIVOLAN_WEB_CONTENT  the folder packed as /content (texts, sounds, empty stand-ins for
#                         the photos, which the page fetches when a word set needs them)
#   BRIVOLAN_WEB_STAMP    a file whose change forces a new package (the staging script's)
if(NOT EMSCRIPTEN)
  return()
endif()

set(BRIVOLAN_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(BRIVOLAN_WEB_ROOT ${BRIVOLAN_WEB_DIR}/../../../.. ABSOLUTE)

# Routines use <coroutine>; this toolchain has it only as <experimental/coroutine>.
target_include_directories(brivolan_platform BEFORE PUBLIC ${BRIVOLAN_WEB_DIR}/compat)
target_compile_options(brivolan_platform PUBLIC -Wno-deprecated-experimental-coroutine)
# Its C++ library (LLVM 13) has no constexpr std::vector, so a constexpr constructor of a class
# holding one can never be evaluated at compile time, and `constinit` on such an object fails.
# Here they are built at start-up instead (their constructors only store a name).
target_compile_options(brivolan_platform PUBLIC -Wno-invalid-constexpr)
target_compile_definitions(brivolan_platform PUBLIC constinit=)

# The progress code compresses with the toolchain's zlib port where the toolchain can build it.
# Where it cannot (a frozen cache without the port, or no network to fetch it), the game's own
# deflater and inflater take its place.
include(CheckCSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-sUSE_ZLIB=1")
set(CMAKE_REQUIRED_QUIET ON)
check_c_source_compiles("#include <zlib.h>\nint main(void) { return zlibVersion()[0] == 0; }"
  BRIVOLAN_WEB_ZLIB)
unset(CMAKE_REQUIRED_FLAGS)
if(BRIVOLAN_WEB_ZLIB)
  target_compile_options(brivolan_game PRIVATE -sUSE_ZLIB=1)
  target_link_options(brivolan_game PUBLIC -sUSE_ZLIB=1)
  target_compile_definitions(brivolan_game PRIVATE BRIVOLAN_HAVE_ZLIB=1)
else()
  message(STATUS "web build: no zlib port; progress codes use the game's own deflater")
endif()

file(GLOB BRIVOLAN_WEB_SOURCES CONFIGURE_DEPENDS
  ${BRIVOLAN_WEB_DIR}/*.cpp ${BRIVOLAN_WEB_ROOT}/src/app/web/*.cpp)
add_executable(brivolan_web ${BRIVOLAN_WEB_SOURCES} ${BRIVOLAN_WEB_ROOT}/src/app/ScriptDriver.cpp)
target_link_libraries(brivolan_web PRIVATE brivolan_game)
target_compile_features(brivolan_web PRIVATE cxx_std_20)
target_compile_options(brivolan_web PRIVATE -Wall -Wextra)
set_target_properties(brivolan_web PROPERTIES OUTPUT_NAME game SUFFIX ".js")
target_link_options(brivolan_web PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"UTF8ToString\",\"FS\",\"addRunDependency\",\"removeRunDependency\"]")
if(BRIVOLAN_WEB_CONTENT)
  target_link_options(brivolan_web PRIVATE "SHELL:--preload-file ${BRIVOLAN_WEB_CONTENT}@/content")
endif()
if(BRIVOLAN_WEB_STAMP)
  set_property(TARGET brivolan_web APPEND PROPERTY LINK_DEPENDS ${BRIVOLAN_WEB_STAMP})
endif()
