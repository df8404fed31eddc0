# Run when installing: makes the manual pages for the prefix installed into
# (the package's /usr, or the --prefix given to cmake --install), so that
# they name the places the files really went, and installs them. Expects
# VELDARO_MAN_SOURCES, VELDARO_MAN_STAGING, PROJECT_VERSION and the install
# directories VELDARO_DATADIR, VELDARO_DOCDIR and VELDARO_MANDIR.
function(veldaro_full_path directory result)
  if(IS_ABSOLUTE "${directory}")
    set(${result} "${directory}" PARENT_SCOPE)
  else()
    set(${result} "${CMAKE_INSTALL_PREFIX}/${directory}" PARENT_SCOPE)
  endif()
endfunction()

veldaro_full_path("${VELDARO_DATADIR}/veldaro" VELDARO_INSTALLED_DATA_DIR)
veldaro_full_path("${VELDARO_DOCDIR}" VELDARO_INSTALLED_DOC_DIR)
veldaro_full_path("${VELDARO_MANDIR}/man1" man1)
# One staging folder per destination: installs into two prefixes at once
# (the tests make them) do not write each other's pages.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
foreach(source IN LISTS VELDARO_MAN_SOURCES)
  get_filename_component(page "${source}" NAME_WLE)
  configure_file("${source}" "${VELDARO_MAN_STAGING}/${destination}/${page}" @ONLY)
  file(INSTALL "${VELDARO_MAN_STAGING}/${destination}/${page}" DESTINATION "${man1}")
endforeach()
file(REMOVE_RECURSE "${VELDARO_MAN_STAGING}/${destination}")
