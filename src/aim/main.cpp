// veldaro-aim: where to point a satellite dish, from the command line.
// Exit status 0 on success, 1 for bad data, 2 for bad usage; every message
// goes to standard error.
#include "aim/run/run.hpp"

int main(int argc, char** argv) { return veldaro::aim::run_main(argc, argv); }
