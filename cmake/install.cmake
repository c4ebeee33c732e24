# What `cmake --install` puts in place (GNU directories under the prefix):
# the two programs; for the window program its menu entry, icon and AppStream
# data; the manual pages; the README, the font's notice, a copyright file and
# a changelog under share/doc/schemes; and, where SCHEMES_PAGE_FILE names
# the browser page (scripts/build-web.sh's schemes.html), the page under
# share/schemes with a second menu entry that opens it in the desktop's
# browser. Nothing the tests or benchmarks use.
include(GNUInstallDirs)

# The day the version in project() was released, and who releases it.
set(SCHEMES_RELEASE_DATE 2026-12-16)
set(SCHEMES_HOMEPAGE "https://schemes.example.org")
set(SCHEMES_CONTACT "Schemes developers <schemes@example.org>")
# The name of the menu entry, the icon and the AppStream component.
set(SCHEMES_APP_ID org.example.schemes)

set(install_files "${CMAKE_BINARY_DIR}/install_files")
file(MAKE_DIRECTORY "${install_files}")

# The browser page, where it is installed: its place, and what the
# AppStream data says of it and of its menu entry.
set(SCHEMES_PAGE_FILE "" CACHE FILEPATH "The browser page to install (scripts/build-web.sh's schemes.html), if any")
set(SCHEMES_PAGE_INSTALLED "${CMAKE_INSTALL_FULL_DATADIR}/schemes/schemes.html")
set(SCHEMES_PAGE_DESCRIPTION "")
set(SCHEMES_PAGE_LAUNCHABLE "")
if(SCHEMES_PAGE_FILE)
  set(SCHEMES_PAGE_DESCRIPTION "    <p>
      The same program runs in the web browser from its own menu entry, Schemes in the Browser,
      which opens the installed page ${SCHEMES_PAGE_INSTALLED}: with a practice that asks the
      student for the slot and direction of each coil side, the winding table, worksheets to
      print and a SCORM package for a course platform, in twelve languages and without a network.
    </p>
")
  set(SCHEMES_PAGE_LAUNCHABLE "  <launchable type=\"desktop-id\">${SCHEMES_APP_ID}.page.desktop</launchable>\n")
endif()

install(TARGETS schemes-render RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
if(TARGET schemes)
  install(TARGETS schemes RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  install(FILES "packaging/${SCHEMES_APP_ID}.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  configure_file("packaging/${SCHEMES_APP_ID}.metainfo.xml.in"
                 "${install_files}/${SCHEMES_APP_ID}.metainfo.xml" @ONLY)
  install(FILES "${install_files}/${SCHEMES_APP_ID}.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
endif()

# ---- The browser page and its menu entry ----
if(SCHEMES_PAGE_FILE)
  if(NOT EXISTS "${SCHEMES_PAGE_FILE}" OR NOT SCHEMES_PAGE_FILE MATCHES "/schemes\\.html$")
    message(FATAL_ERROR "SCHEMES_PAGE_FILE must be the page, schemes.html, that scripts/build-web.sh "
                        "builds; ${SCHEMES_PAGE_FILE} is not")
  endif()
  install(FILES "${SCHEMES_PAGE_FILE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/schemes")
  configure_file("packaging/${SCHEMES_APP_ID}.page.desktop.in"
                 "${install_files}/${SCHEMES_APP_ID}.page.desktop" @ONLY)
  install(FILES "${install_files}/${SCHEMES_APP_ID}.page.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  # The entry's command is the desktop's own way of opening a file
  # (xdg-open, of xdg-utils, which the package depends on).
  configure_file(packaging/lintian-overrides.in "${install_files}/lintian-overrides" @ONLY)
  install(FILES "${install_files}/lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
          RENAME schemes)
endif()

# ---- share/doc/schemes ----
execute_process(COMMAND date -u -R -d "${SCHEMES_RELEASE_DATE}"
                OUTPUT_VARIABLE SCHEMES_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u +%s -d "${SCHEMES_RELEASE_DATE}"
                OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
file(READ "${CMAKE_SOURCE_DIR}/console/font/LICENSE.u_vga16" font_notice)
string(REGEX REPLACE "\n([^\n])" "\n    \\1" SCHEMES_FONT_NOTICE "\n${font_notice}")
configure_file(packaging/copyright.in "${install_files}/copyright" @ONLY)
configure_file(packaging/changelog.in "${install_files}/changelog" @ONLY)
# Compressed without a name or a time stamp, so that a rebuild is identical.
add_custom_command(
  OUTPUT "${install_files}/changelog.gz"
  COMMAND gzip -n -9 -f -k "${install_files}/changelog"
  DEPENDS "${install_files}/changelog"
  VERBATIM)
set(generated_files "${install_files}/changelog.gz")
install(FILES README.md console/font/LICENSE.u_vga16 "${install_files}/copyright"
              "${install_files}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# ---- Manual pages and icon: made at build time by the built programs ----
find_program(HELP2MAN help2man)
find_program(PAMSCALE pamscale)
set(manual_pages schemes-render)
if(TARGET schemes)
  list(APPEND manual_pages schemes)
endif()
if(HELP2MAN AND PAMSCALE AND NOT CMAKE_CROSSCOMPILING)
  set(schemes-render_summary "draw a stator winding diagram as a PNG picture or an animated GIF")
  set(schemes_summary "draw the winding diagram of a three-phase stator winding")
  foreach(program IN LISTS manual_pages)
    # From the program's own --help and --version, with the exit statuses
    # and examples that the help does not give.
    set(page "${install_files}/${program}.1")
    add_custom_command(
      OUTPUT "${page}.gz"
      COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${release_epoch}"
              "${HELP2MAN}" --no-info "--name=${${program}_summary}"
              "--include=${CMAKE_SOURCE_DIR}/packaging/${program}.h2m" "--output=${page}"
              "$<TARGET_FILE:${program}>"
      COMMAND gzip -n -9 -f "${page}"
      DEPENDS ${program} "packaging/${program}.h2m"
      COMMENT "Writing the manual page of ${program}"
      VERBATIM)
    list(APPEND generated_files "${page}.gz")
    install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  endforeach()

  if(TARGET schemes)
    set(icon_sizes 48 128 256)
    string(REPLACE ";" " " icon_size_words "${icon_sizes}")  # one word on the command line
    set(icons "")
    foreach(size IN LISTS icon_sizes)
      list(APPEND icons "${install_files}/${SCHEMES_APP_ID}-${size}.png")
      install(FILES "${install_files}/${SCHEMES_APP_ID}-${size}.png"
              DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
              RENAME "${SCHEMES_APP_ID}.png")
    endforeach()
    add_custom_command(
      OUTPUT ${icons}
      COMMAND "${CMAKE_COMMAND}" "-DRENDER=$<TARGET_FILE:schemes-render>"
              "-DOUTPUT_DIR=${install_files}" "-DNAME=${SCHEMES_APP_ID}"
              "-DSIZES=${icon_size_words}"
              -P "${CMAKE_SOURCE_DIR}/cmake/make_icons.cmake"
      DEPENDS schemes-render cmake/make_icons.cmake
      COMMENT "Drawing the icon"
      VERBATIM)
    list(APPEND generated_files ${icons})
  endif()
else()
  message(STATUS "help2man or netpbm was not found: the manual pages and the icon are not "
                  "made, and installing fails (./scripts/install-deps.sh package installs them)")
  install(CODE "message(FATAL_ERROR \"The manual pages and the icon were not made: install help2man and netpbm, and configure again\")")
endif()
add_custom_target(schemes_install_files ALL DEPENDS ${generated_files})
