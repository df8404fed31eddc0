# Toolchain file of the Debian package's build: the compiler and linker
# flags come from dpkg-buildflags, as a Debian package's do, with every
# hardening feature (fortified functions, the stack protector, read-only
# relocations bound at start, PIE, which Debian's compilers make by default).
# _FORTIFY_SOURCE works only with optimisation, which CXXFLAGS' -O2 gives.
find_program(VELDARO_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(veldaro_dpkg_buildflags flag result)
  # Run in the source tree, whose path the -ffile-prefix-map it gives hides.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${VELDARO_DPKG_BUILDFLAGS} --get ${flag}
    WORKING_DIRECTORY ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${result} "${flags}" PARENT_SCOPE)
endfunction()

veldaro_dpkg_buildflags(CPPFLAGS cppflags)
veldaro_dpkg_buildflags(CXXFLAGS cxxflags)
veldaro_dpkg_buildflags(LDFLAGS ldflags)
set(CMAKE_CXX_FLAGS_INIT "${cppflags} ${cxxflags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${ldflags}")
