// Compiled into every layer above the engine: the platform libraries belong
// to engine/ alone. Poisoning their include guards makes including one of
// their headers, directly or through another header, a compile error.
#pragma once
#pragma GCC poison SDL_stdinc_h_ SDL_h_ SDL_IMAGE_H_ SDL_TTF_H_
#pragma GCC poison __gles2_gl2_h_ __gles2_gl3_h_ __khrplatform_h_
#pragma GCC poison AL_AL_H AL_ALC_H
#pragma GCC poison _HAD_ZIP_H
