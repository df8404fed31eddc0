// Included first by every header of the dialogue, and without an include
// guard so that every inclusion checks. The dialogue sits on top of the
// program layer: the pointing, the report, the satellite list and
// veldaro-aim are compiled with VELDARO_BELOW_DIALOGUE, and a dialogue
// header included there stops the compilation.

#ifdef VELDARO_BELOW_DIALOGUE
#error "dialogue header included below the dialogue"
#endif
