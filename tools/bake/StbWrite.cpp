// The baker's own copy of the PNG writer (the tool does not link the engine).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
