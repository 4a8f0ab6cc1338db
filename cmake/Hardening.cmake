# Debian's hardening flags, as dpkg-buildflags gives them to a package built with
# hardening=+all: fortified functions, stack protector, format checks, full RELRO
# and immediate binding. CMake reads CXXFLAGS and LDFLAGS but not CPPFLAGS, so
# the preprocessor's -D_FORTIFY_SOURCE=2 is added to the C++ flags here. The build
# type keeps its own -O and -g; a Debug build (sanitizers) gets no fortification,
# which needs an optimising build.
option(QUORVANE_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(QUORVANE_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT QUORVANE_HARDENING OR NOT QUORVANE_DPKG_BUILDFLAGS)
  return()
endif()

function(quorvane_debian_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${QUORVANE_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O[0-9sgz]?|g[0-9]?)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

quorvane_debian_flags(CPPFLAGS preprocessor_flags)
quorvane_debian_flags(CXXFLAGS compiler_flags)
quorvane_debian_flags(LDFLAGS linker_flags)
foreach(flag ${preprocessor_flags})
  if(flag MATCHES "^-D_FORTIFY_SOURCE")
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
  else()
    add_compile_options(${flag})
  endif()
endforeach()
add_compile_options(${compiler_flags})
add_link_options(${linker_flags})
message(STATUS "Debian hardening flags: ${preprocessor_flags} ${compiler_flags} ${linker_flags}")
