# Run by the build: configures a manual page whose source is itself made
# by the build (veldaro-aim's, its options from the table of options), as
# configure_file does for the others. Expects SOURCE, PAGE and the values
# the page names: PROJECT_VERSION, VELDARO_INSTALLED_DATA_DIR and
# VELDARO_INSTALLED_DOC_DIR.
configure_file("${SOURCE}" "${PAGE}" @ONLY)
