// Included first by every platform header, and without an include guard so
// that every inclusion checks. The text core and the program layer must not
// see the platform: a platform header included where the build has not
// defined VELDARO_PLATFORM_HEADERS stops the compilation.

#ifndef VELDARO_PLATFORM_HEADERS
#error "platform header included outside the platform layer and the programs that wire it in"
#endif
