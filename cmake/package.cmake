# The Debian package, made by CPack from the install rules (the `package`
# preset builds it with the prefix /usr).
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
include(CPack)
