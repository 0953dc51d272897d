# What `cmake --install build --prefix P` puts under P, and the Debian package that
# CPack builds from the very same rules (scripts/package.sh):
#   P/bin/kreslostroj, P/bin/kreslostroj-lab         the two programs
#   P/share/man/man1/kreslostroj{,-lab}.1.gz          their manual pages
#   P/share/kreslostroj/scenes/*.txt                  the sample scenes
# and nothing else: test, benchmark and fuzz programs and the static libraries stay in
# the build tree.
include(GNUInstallDirs)

set(KRESLO_SCENY_CIL ${CMAKE_INSTALL_DATADIR}/kreslostroj/scenes)
# Folders the install creates are world-readable whatever the umask of whoever builds.
set(kreslo_prava_slozek OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${kreslo_prava_slozek})

find_program(KRESLO_GZIP gzip REQUIRED)

# A manual page, gzipped at build time as Debian keeps them; -n leaves the name and
# time out of the gzip header, so the same page gives the same bytes in every build.
function(kreslo_manual jmeno)
  set(zdroj ${PROJECT_SOURCE_DIR}/man/${jmeno}.1)
  set(cil ${PROJECT_BINARY_DIR}/man/${jmeno}.1)
  add_custom_command(OUTPUT ${cil}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E copy ${zdroj} ${cil}
    COMMAND ${KRESLO_GZIP} -9nf ${cil}
    DEPENDS ${zdroj}
    COMMENT "Compressing the manual page ${jmeno}(1)"
    VERBATIM)
  add_custom_target(manual_${jmeno} ALL DEPENDS ${cil}.gz)
  install(FILES ${cil}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

install(TARGETS kreslostroj kreslostroj-lab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
kreslo_manual(kreslostroj)
kreslo_manual(kreslostroj-lab)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/scenes/ DESTINATION ${KRESLO_SCENY_CIL}
  FILES_MATCHING PATTERN "*.txt")

# ------------------------------------------------------------ Debian package ----

set(KRESLO_SPRAVCE "Kreslostroj maintainers <maintainers@users.noreply.c-seed-4a30c0a7.example>"
  CACHE STRING "Maintainer field of the Debian package: Name <address>")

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
