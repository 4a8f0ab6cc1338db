# The Debian package: `cpack -G DEB` in the build tree makes quorvane_<version>_<arch>.deb.
# A package belongs in /usr, whatever prefix the build tree has for `cmake --install`;
# the programs find their data relative to their own folder, so either place works.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvane project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 80 characters, as Debian's control files want them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quorvane is a small desktop calculator for chemists. Type a chemical formula"
  "such as H2SO4, an arithmetic expression, or a mixture of both, and it shows"
  "the molar mass or the value of the expression. It keeps a history that can be"
  "saved or printed, calculates task files, lists unit conversions, CODATA"
  "physical constants and SI prefixes, and offers a compact window that stays on"
  "top. quorvane-cli brings the same calculator to scripts and the terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${QUORVANE_PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)

# As Debian's dh_strip does, the installed programs lose the compiler's .comment
# section too; the C run-time's start files bring one in whatever the flags.
set(quorvane_programs quorvane-cli)
if(QUORVANE_GUI)
  list(APPEND quorvane_programs quorvane)
endif()
foreach(program ${quorvane_programs})
  install(CODE "
    set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${installed}\"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR \"objcopy could not remove the .comment section of \${installed}\")
    endif()")
endforeach()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Addresses under the domain reserved for examples, as in the About box.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVANE_AUTHORS} <${QUORVANE_CONTACT}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The windows are laid out for Arial-like font widths.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# dpkg-shlibdeps derives the dependencies, with versions, from the libraries the
# programs really link; without it, name Debian 12's Qt 6 runtime packages.
find_program(QUORVANE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUORVANE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(quorvane_debian_depends libc6 libstdc++6 libqt6core6 libisospec++2 libedit2)
  if(QUORVANE_GUI)
    list(APPEND quorvane_debian_depends libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6)
  endif()
  list(JOIN quorvane_debian_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
endif()

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git/")

include(CPack)
