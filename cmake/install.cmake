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
# veldaro-aim's page and its bash completion take their options from the
# table of options (src/aim/options/option_table.cpp), written into them by
# aim_option_pages (tools/) when the program is built.
set(VELDARO_MAN_DIR ${PROJECT_BINARY_DIR}/man)
set(VELDARO_AIM_PAGE_SOURCE ${VELDARO_MAN_DIR}/source/veldaro-aim.1.in)
set(VELDARO_COMPLETION ${PROJECT_BINARY_DIR}/completion/veldaro-aim.bash)
set(VELDARO_MAN_SOURCES ${PROJECT_SOURCE_DIR}/man/veldaro.1.in ${VELDARO_AIM_PAGE_SOURCE})
set(VELDARO_INSTALLED_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/veldaro)
set(VELDARO_INSTALLED_DOC_DIR ${CMAKE_INSTALL_FULL_DOCDIR})
configure_file(${PROJECT_SOURCE_DIR}/man/veldaro.1.in ${VELDARO_MAN_DIR}/veldaro.1 @ONLY)
add_custom_command(
  OUTPUT ${VELDARO_AIM_PAGE_SOURCE} ${VELDARO_MAN_DIR}/veldaro-aim.1
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELDARO_MAN_DIR}/source
  COMMAND aim_option_pages manual ${PROJECT_SOURCE_DIR}/man/veldaro-aim.1.in ${VELDARO_AIM_PAGE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${VELDARO_AIM_PAGE_SOURCE} -DPAGE=${VELDARO_MAN_DIR}/veldaro-aim.1
          -DPROJECT_VERSION=${PROJECT_VERSION} -DVELDARO_INSTALLED_DATA_DIR=${VELDARO_INSTALLED_DATA_DIR}
          -DVELDARO_INSTALLED_DOC_DIR=${VELDARO_INSTALLED_DOC_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/configure_page.cmake
  DEPENDS aim_option_pages ${PROJECT_SOURCE_DIR}/man/veldaro-aim.1.in ${PROJECT_SOURCE_DIR}/cmake/configure_page.cmake
  COMMENT "Writing veldaro-aim's manual page with its table of options")
add_custom_command(
  OUTPUT ${VELDARO_COMPLETION}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/completion
  COMMAND aim_option_pages completion ${PROJECT_SOURCE_DIR}/completion/veldaro-aim.bash.in ${VELDARO_COMPLETION}
  DEPENDS aim_option_pages ${PROJECT_SOURCE_DIR}/completion/veldaro-aim.bash.in
  COMMENT "Writing veldaro-aim's bash completion with its table of options")
add_custom_target(veldaro_aim_option_pages ALL DEPENDS ${VELDARO_MAN_DIR}/veldaro-aim.1 ${VELDARO_COMPLETION})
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
install(FILES ${VELDARO_COMPLETION}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME veldaro-aim)
