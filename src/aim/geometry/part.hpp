// Included first by every header of geometry/ (level 3 of veldaro-aim's
// parts), and without an include guard so that every inclusion checks: a
// part's sources are compiled with VELDARO_AIM_LEVEL set to its own level,
// and a lower part (a smaller level) may not see this one.

#if defined(VELDARO_AIM_LEVEL) && VELDARO_AIM_LEVEL < 3
#error "a header of aim/geometry/ included from a lower part of veldaro-aim"
#endif
