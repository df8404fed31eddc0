# The Debian package, made by CPack from the install rules (the `package`
# preset builds it with the prefix /usr).

# What the package has besides the install: its copyright file (Debian's
# machine-readable format), its changelog, compressed as Debian's rules
# want, and the lintian overrides.
if(VELDARO_DEBIAN_PACKAGE)
  set(VELDARO_PACKAGE_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog)
  add_custom_command(OUTPUT ${VELDARO_PACKAGE_CHANGELOG}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog ${VELDARO_PACKAGE_CHANGELOG}
    COMMAND ${VELDARO_GZIP} -9nf ${VELDARO_PACKAGE_CHANGELOG}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
    VERBATIM)
  add_custom_target(veldaro_package_changelog ALL DEPENDS ${VELDARO_PACKAGE_CHANGELOG}.gz)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${VELDARO_PACKAGE_CHANGELOG}.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME veldaro)
  # A stripping install (CPack's) strips as Debian's own tools do: the
  # compiler's notes go too.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:veldaro>\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:veldaro-aim>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()
  ")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The VELDARO project <veldaro@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "satellite-dish pointing: site survey dialogue and command-line aiming")
set(CPACK_PACKAGE_DESCRIPTION
  "VELDARO tells where a dish at a site must point for each geostationary
satellite of a list: the true azimuth, the elevation and the magnetic
azimuth.

veldaro is a text-mode dialogue in the manner of a 1994 DOS tool: it asks
for the site in degrees, minutes and seconds and the magnetic declination,
reads SATELLIT.LST from the current directory and writes a fixed-column
report to the screen, a printer or a file.

veldaro-aim is its command-line companion: the WGS84 ellipsoid, the World
Magnetic Model 2025 for the declination, the LNB skew, range and delay,
table, csv or json output, and batches of sites from a csv file.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's programs are stripped; those of the build keep their
# debugging information.
set(CPACK_STRIP_FILES ON)
include(CPack)
