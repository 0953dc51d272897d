# The web page's build (emcmake): the program as kreslostroj.js, .wasm and .data.
# Blocking key waits yield to the browser through Asyncify; the page starts the
# program as an ES module factory and reaches its file system; the sample scenes are
# packed into the working directory the page starts it in.
set(KRESLO_WEB_SCENY ${PROJECT_SOURCE_DIR}/scenes CACHE PATH "Folder of the scenes packed into the page")
target_link_options(kreslostroj PRIVATE
  "SHELL:-s ASYNCIFY=1"
  "SHELL:-s ASYNCIFY_IMPORTS=['web_cekej']"
  "SHELL:-s ASYNCIFY_STACK_SIZE=65536"
  "SHELL:-s MODULARIZE=1"
  "SHELL:-s EXPORT_ES6=1"
  "SHELL:-s EXPORT_NAME=vytvorKreslostroj"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS']"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/knihovna.js"
  "SHELL:--preload-file ${KRESLO_WEB_SCENY}@/sceny")
# The page calls zahrejRenderery in rounds before the menu starts, until the drawings
# stop getting faster (web/zahrati.h); only the page's build has it.
target_sources(kreslostroj PRIVATE ${PROJECT_SOURCE_DIR}/web/zahrati.cpp)
target_link_options(kreslostroj PRIVATE "SHELL:-s EXPORTED_FUNCTIONS=['_main','_zahrejRenderery']")
set_property(TARGET kreslostroj APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/knihovna.js)

# The command line is read with CLI11, a header-only Debian package. Its folder of
# headers alone is put on the include path (through a link in the build tree): the
# host's /usr/include as a whole would shadow the WebAssembly system headers.
find_path(KRESLO_CLI11_INCLUDE CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/cli11)
file(CREATE_LINK ${KRESLO_CLI11_INCLUDE}/CLI ${CMAKE_BINARY_DIR}/cli11/CLI SYMBOLIC)
target_include_directories(kreslostroj PRIVATE ${CMAKE_BINARY_DIR}/cli11)

# WebAssembly SIMD: the renderers' generic four-lane vectors become its 128-bit
# instructions (without it they are taken apart into scalars), and loops the compiler
# vectorises use them too. Every library of the program is compiled so.
foreach(cil kreslo_platform kreslo_geometry kreslo_scene kreslo_render kreslo_ui kreslostroj)
  target_compile_options(${cil} PRIVATE -msimd128 -mbulk-memory)
endforeach()

# The explanations beside the picture (web/vyklad_web.cpp): the lab's explain core
# with the program's reader and renderers, as a second module with its own memory,
# loaded by the page at the first picture. It needs no libpng: its few
# small embedded pictures come from web/png_web.cpp.
add_executable(kreslostroj-vyklad web/vyklad_web.cpp web/png_web.cpp
  lab/jadro.cpp lab/vyklad_pozorovani.cpp lab/vyklad_obecny.cpp lab/vyklad_text.cpp lab/vyklad_graf.cpp lab/vyklad_mapy.cpp
  lab/obrazy.cpp lab/retezce.cpp lab/prace.cpp lab/prehravani.cpp lab/prehravani_vystup.cpp
  lab/texty_lab.cpp lab/texty_lab_cs.cpp lab/texty_lab_en.cpp)
target_include_directories(kreslostroj-vyklad PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(kreslostroj-vyklad PRIVATE kreslo_render kreslo_scene kreslo_geometry kreslo_platform)
target_link_options(kreslostroj-vyklad PRIVATE
  "SHELL:-s MODULARIZE=1"
  "SHELL:-s EXPORT_ES6=1"
  "SHELL:-s EXPORT_NAME=vytvorVyklad"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s FORCE_FILESYSTEM=1"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','ccall','UTF8ToString','HEAPU8','HEAP32','HEAPU32']"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/knihovna.js"
  "--no-entry")

# The exercises (web/cviceni_web.cpp): the lab's exercise core in the same module,
# so that the page's questions, verdicts and result codes are the lab's own.
target_sources(kreslostroj-vyklad PRIVATE web/cviceni_web.cpp
  lab/cviceni.cpp lab/cviceni_json.cpp lab/cviceni_kod.cpp lab/cviceni_tisk.cpp lab/cviceni_zadani.cpp lab/prikazy.cpp lab/radka.cpp)
# Their helpers' header (lab/radka.h) declares the command line's, CLI11's.
target_include_directories(kreslostroj-vyklad PRIVATE ${CMAKE_BINARY_DIR}/cli11)
