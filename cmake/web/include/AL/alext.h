#pragma once

// The OpenAL Soft extension names the sound output asks for. The browser's OpenAL (emscripten's, on
// Web Audio) has none of these extensions: they are looked up at run time and found absent, so the
// web build only needs their names to compile.
#include <AL/al.h>
#include <AL/alc.h>

#define ALC_DONT_CARE_SOFT 0x0002
#define ALC_FLOAT_SOFT 0x1406
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_HRTF_SOFT 0x1992
#define ALC_NUM_HRTF_SPECIFIERS_SOFT 0x1994
#define ALC_STEREO_SOFT 0x1501

typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
