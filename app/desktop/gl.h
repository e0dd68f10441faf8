#pragma once
// The OpenGL 3.3 core entry points. The system GL library exports them, so the
// desktop program needs no loader; only core-profile names are declared, which
// keeps deprecated calls out of the renderer.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
