# schemes_require(<Package> <debian-package> <what needs it> [find_package options...])
# find_package for what the build needs. When it is missing, the configure
# stops and names the Debian package that provides it, instead of CMake's
# own message about variables.
macro(schemes_require package debian_package purpose)
  find_package(${package} ${ARGN} QUIET)
  if(NOT ${package}_FOUND)
    message(FATAL_ERROR
      "${purpose} needs ${package}, which the Debian package ${debian_package} provides and "
      "this machine does not have. Install it with\n  sudo apt-get install ${debian_package}\n"
      "or let the project's scripts install what they need (see scripts/install-deps.sh).")
  endif()
endmacro()
