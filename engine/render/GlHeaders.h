#pragma once
// The OpenGL declarations the renderer uses: 3.3 core on the desktop (GLVND's libOpenGL exports
// them; the context comes from SDL: GLX or EGL), OpenGL ES 3.0 in the browser (WebGL 2).

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// Desktop names the renderer asks for first; ES answers GL_INVALID_ENUM and the ES name is asked.
#ifndef GL_BACK_LEFT
#define GL_BACK_LEFT 0x0402
#endif
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
