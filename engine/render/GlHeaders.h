#pragma once
// The OpenGL declarations the renderer uses: 3.3 core on the desktop (GLVND's libOpenGL exports
// them; the context comes from SDL: GLX or EGL), OpenGL ES 3.0 in the browser (WebGL 2).

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
