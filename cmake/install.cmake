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

# The pages name the installed list's place and the project's version.
set(VELDARO_INSTALLED_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/veldaro)
set(VELDARO_MAN_DIR ${PROJECT_BINARY_DIR}/man)
foreach(page veldaro.1 veldaro-aim.1)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.in ${VELDARO_MAN_DIR}/${page} @ONLY)
  install(FILES ${VELDARO_MAN_DIR}/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/completion/veldaro-aim.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME veldaro-aim)
