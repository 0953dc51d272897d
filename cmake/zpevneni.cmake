# Hardening of the native programs, as Debian builds its own packages: the C library's
# checked variants of the string and memory functions (_FORTIFY_SOURCE), a canary
# in every function with a local array (stack protector), and relocations resolved
# at start-up and then made read-only (RELRO with BIND_NOW). The static libraries get
# the compile flags too, since their code ends up in the programs.
#
# Left out where they do not belong:
#   - the web page's build: WebAssembly has neither a C library of that kind nor ELF
#     relocations, and its linker does not take -z;
#   - _FORTIFY_SOURCE in the sanitizer and fuzzing builds, whose runtimes intercept
#     the same functions and check more than the fortified variants do;
#   - _FORTIFY_SOURCE without optimisation (Debug), where the C library only warns
#     that it cannot work, which -Werror turns into a failed build.
if(EMSCRIPTEN)
  return()
endif()

add_compile_options(-fstack-protector-strong)
if(NOT KRESLO_SANITIZE AND NOT KRESLO_FUZZ)
  # -U first: a compiler that defines it already by default would warn of a redefinition.
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
add_link_options(LINKER:-z,relro,-z,now)
