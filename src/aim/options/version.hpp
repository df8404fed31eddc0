// The program's version, from the project's.
#pragma once

#include "aim/options/part.hpp"

#ifndef VELDARO_AIM_VERSION
#define VELDARO_AIM_VERSION "unknown"
#endif
