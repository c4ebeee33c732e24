# The Debian package, made by `cpack -G DEB` in a build folder (see
# scripts/package.sh): what cmake/install.cmake installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME schemes)
set(CPACK_PACKAGE_VENDOR "Schemes developers")
set(CPACK_PACKAGE_CONTACT "${SCHEMES_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "winding diagrams of three-phase stator windings")
set(CPACK_PACKAGE_DESCRIPTION
    "Schemes is a teaching program for electrical-machines courses. It draws, as a
slow animation a student can follow, the developed winding diagram of a
three-phase stator winding (lap, single layer, short pitch): the slot grid,
then phases U, V and W traced one segment at a time with arrows, conductor
symbols and terminals, for the slot count, pole-pair count and coil pitch the
student types.

The package holds the program with its menu entry; schemes-render, which
draws the same diagram into a PNG picture, or the whole tracing into an
animated GIF for lessons, without a window; and the page for the web
browser, with a menu entry of its own: the same program with a practice
that asks for each coil side, the winding table and worksheets to print,
in twelve languages, offline.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SCHEMES_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SCHEMES_CONTACT}")
# The libraries the programs need, as dpkg-shlibdeps finds them; with the
# page, xdg-open, which its menu entry runs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(SCHEMES_PAGE_FILE)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
