#pragma once
// The OpenGL 3.3 core declarations the renderer uses (GLVND's libOpenGL exports them; the
// context comes from SDL: GLX or EGL).

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
