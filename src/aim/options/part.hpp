// Included first by every header of options/ (level 8 of veldaro-aim's
// parts), and without an include guard so that every inclusion checks: a
// part's sources are compiled with VELDARO_AIM_LEVEL set to its own level,
// and a lower part (a smaller level) may not see this one.

#if defined(VELDARO_AIM_LEVEL) && VELDARO_AIM_LEVEL < 8
#error "a header of aim/options/ included from a lower part of veldaro-aim"
#endif
