# What `cmake --install build --prefix P` puts under P, and the Debian package that
# CPack builds from the very same rules (scripts/package.sh):
#   P/bin/kreslostroj, P/bin/kreslostroj-lab         the two programs
#   P/share/man/man1/kreslostroj{,-lab}.1.gz          their manual pages
#   P/share/kreslostroj/scenes/*.txt                  the sample scenes
#   P/share/doc/kreslostroj/{copyright,changelog.gz}  the licence and the changelog
#   P/share/lintian/overrides/kreslostroj             what the package checker may
#                                                     leave unsaid, and why
# and nothing else: test, benchmark and fuzz programs and the static libraries stay in
# the build tree.
include(GNUInstallDirs)

set(KRESLO_SCENY_CIL ${CMAKE_INSTALL_DATADIR}/kreslostroj/scenes)
# Folders the install creates are world-readable whatever the umask of whoever builds.
set(kreslo_prava_slozek OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${kreslo_prava_slozek})

find_program(KRESLO_GZIP gzip REQUIRED)

# The file `zdroj` gzipped at build time into `cil`.gz (target `cel`), as Debian keeps
# manual pages and changelogs: -9 as its checker wants, and -n leaves the name and
# time out of the gzip header, so the same file gives the same bytes in every build.
function(kreslo_gzip cel zdroj cil)
  get_filename_component(slozka ${cil} DIRECTORY)
  add_custom_command(OUTPUT ${cil}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${slozka}
    COMMAND ${CMAKE_COMMAND} -E copy ${zdroj} ${cil}
    COMMAND ${KRESLO_GZIP} -9nf ${cil}
    DEPENDS ${zdroj}
    COMMENT "Compressing ${cil}"
    VERBATIM)
  add_custom_target(${cel} ALL DEPENDS ${cil}.gz)
endfunction()

function(kreslo_manual jmeno)
  set(cil ${PROJECT_BINARY_DIR}/man/${jmeno}.1)
  kreslo_gzip(manual_${jmeno} ${PROJECT_SOURCE_DIR}/man/${jmeno}.1 ${cil})
  install(FILES ${cil}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

install(TARGETS kreslostroj kreslostroj-lab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) also drops the .comment section, the compiler's
# version strings that nothing reads, as Debian's own packages do.
install(CODE "set(kreslo_objcopy \"${CMAKE_OBJCOPY}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(p kreslostroj kreslostroj-lab)
      set(f "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/${p}")
      execute_process(COMMAND "${kreslo_objcopy}" --remove-section=.comment "${f}"
        RESULT_VARIABLE kod)
      if(NOT kod EQUAL 0)
        message(FATAL_ERROR "objcopy could not remove .comment from ${f}")
      endif()
    endforeach()
  endif()
]])
kreslo_manual(kreslostroj)
kreslo_manual(kreslostroj-lab)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/scenes/ DESTINATION ${KRESLO_SCENY_CIL}
  FILES_MATCHING PATTERN "*.txt")

# The licence in Debian's machine-readable form, the changelog and the checker's
# overrides (each with the reason) are Debian's files, kept in cmake/debian/.
set(KRESLO_SPRAVCE "Kreslostroj maintainers <maintainers@users.noreply.c-seed-4a30c0a7.example>"
  CACHE STRING "Maintainer of the Debian package and of its changelog: Name <address>")
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kreslostroj)

# The changelog's top entry is this version, the one of project(). Its date is
# SOURCE_DATE_EPOCH when the builder sets it, else the time of the last commit, so
# that a package built again from the same tree has the same bytes; else now.
set(kreslo_epocha "$ENV{SOURCE_DATE_EPOCH}")
if(kreslo_epocha STREQUAL "")
  execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE kreslo_commit OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE kod ERROR_QUIET)
  if(kod EQUAL 0 AND kreslo_commit MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${kreslo_commit})
  endif()
endif()
string(TIMESTAMP KRESLO_DATUM_BALIKU "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${kreslo_epocha}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in
  ${PROJECT_BINARY_DIR}/debian/changelog.vstup @ONLY)
kreslo_gzip(changelog ${PROJECT_BINARY_DIR}/debian/changelog.vstup
  ${PROJECT_BINARY_DIR}/debian/changelog)
install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ------------------------------------------------------------ Debian package ----

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kreslostroj)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KRESLO_SPRAVCE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "teaching program on hidden-surface removal with a Czech text menu")
# The long description: Debian wraps nothing, so the lines are kept under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
"Kreslostroj reads a text file of up to 15 convex planar polygons in space,
projects them along the z axis and draws only their visible parts in 16
colours, with a modified z-buffer that keeps one screen row at a time and
with a test of every polygon at every pixel. It times the two algorithms
against each other. The menu and its help pages are in Czech and fit an
80x25 terminal; pictures open in a window, or in the terminal itself
(sixel, kitty or coloured cells) when there is no display.
.
kreslostroj-lab prepares lessons from the same code without a terminal:
pictures as PNG, the two algorithms side by side with their differences,
timings with statistics, plots of how their costs grow, and random scenes.
.
Sample scenes are installed in /usr/share/kreslostroj/scenes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${kreslo_prava_slozek})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # kreslostroj_1.1.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)    # Depends: from the libraries the programs link
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# ------------------------------------------------------------------ checks ----
# The install tree, the package and the lab's manual page, checked from the outside
# (tests/balik_test.cmake). Labelled, so that a run can leave them out (-LE balik).
if(KRESLO_TESTS)
  foreach(k instalace balik lab)
    add_test(NAME balik.${k}
      COMMAND ${CMAKE_COMMAND} -DREZIM=${k} -DSTROM=${PROJECT_BINARY_DIR}
        -DZDROJ=${PROJECT_SOURCE_DIR} -DVERZE=${PROJECT_VERSION} -DLAB=$<TARGET_FILE:kreslostroj-lab>
        -P ${PROJECT_SOURCE_DIR}/tests/balik_test.cmake)
    set_tests_properties(balik.${k} PROPERTIES LABELS balik TIMEOUT 120)
  endforeach()
endif()
