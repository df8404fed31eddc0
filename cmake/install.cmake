# Installing: the two programs, their shared data, the manual pages, the
# README and the bash completion, in the places GNUInstallDirs names.
include(GNUInstallDirs)

# veldaro-aim finds its data at ../share/veldaro from its own directory, in
# the build and in an install alike, which is what lets an install be moved.
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(FATAL_ERROR
    "veldaro-aim finds its data at ../share/veldaro from its own directory, so "
    "CMAKE_INSTALL_BINDIR must be bin and CMAKE_INSTALL_DATADIR share "
    "(they are ${CMAKE_INSTALL_BINDIR} and ${CMAKE_INSTALL_DATADIR})")
endif()

install(TARGETS veldaro veldaro-aim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VELDARO_SHARE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/veldaro)

# The pages name the installed list's place and the project's version. The
# build's copies, for the tests, name the configured prefix; the installed
# ones are made when installing, for the prefix installed into.
set(VELDARO_MAN_SOURCES ${PROJECT_SOURCE_DIR}/man/veldaro.1.in ${PROJECT_SOURCE_DIR}/man/veldaro-aim.1.in)
set(VELDARO_MAN_DIR ${PROJECT_BINARY_DIR}/man)
set(VELDARO_INSTALLED_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/veldaro)
set(VELDARO_INSTALLED_DOC_DIR ${CMAKE_INSTALL_FULL_DOCDIR})
foreach(source ${VELDARO_MAN_SOURCES})
  get_filename_component(page ${source} NAME_WLE)
  configure_file(${source} ${VELDARO_MAN_DIR}/${page} @ONLY)
endforeach()
# The package's pages are compressed, as Debian's rules want; an install
# made with cmake --install keeps them plain.
if(VELDARO_DEBIAN_PACKAGE)
  find_program(VELDARO_GZIP gzip REQUIRED)
endif()
install(CODE "
  set(VELDARO_MAN_SOURCES \"${VELDARO_MAN_SOURCES}\")
  set(VELDARO_MAN_GZIP \"$<$<BOOL:${VELDARO_DEBIAN_PACKAGE}>:${VELDARO_GZIP}>\")
  set(VELDARO_MAN_STAGING \"${VELDARO_MAN_DIR}/installed\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(VELDARO_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(VELDARO_DOCDIR \"${CMAKE_INSTALL_DOCDIR}\")
  set(VELDARO_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/install_man_pages.cmake\")
")

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The package has the licence in its copyright file, the one place Debian
# keeps a package's terms.
if(NOT VELDARO_DEBIAN_PACKAGE)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
# The shipped data's sources and terms, beside the README.
install(FILES ${PROJECT_SOURCE_DIR}/data/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME data-sources.md)
install(FILES ${PROJECT_SOURCE_DIR}/completion/veldaro-aim.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME veldaro-aim)
