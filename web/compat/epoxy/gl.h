// WebGL 2 is OpenGL ES 3.0, whose entry points emscripten links directly: no loader.
#pragma once
#include <GLES3/gl3.h>
