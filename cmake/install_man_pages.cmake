# Run when installing: makes the manual pages for the prefix installed into
# (the package's /usr, or the --prefix given to cmake --install), so that
# they name the places the files really went, and installs them. Expects
# VELDARO_MAN_SOURCES, VELDARO_MAN_STAGING, PROJECT_VERSION, the install
# directories VELDARO_DATADIR, VELDARO_DOCDIR and VELDARO_MANDIR, and
# VELDARO_MAN_GZIP: gzip, to install the pages compressed, or empty.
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
  set(staged "${VELDARO_MAN_STAGING}/${destination}/${page}")
  configure_file("${source}" "${staged}" @ONLY)
  if(VELDARO_MAN_GZIP)
    # -n: no name or time stamp in the header, so the package is reproducible.
    execute_process(COMMAND "${VELDARO_MAN_GZIP}" -9nf "${staged}" COMMAND_ERROR_IS_FATAL ANY)
    set(staged "${staged}.gz")
  endif()
  file(INSTALL "${staged}" DESTINATION "${man1}")
endforeach()
file(REMOVE_RECURSE "${VELDARO_MAN_STAGING}/${destination}")
