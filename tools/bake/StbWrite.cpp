// The baker's own copy of the PNG writer (the tool does not link the engine).
// Its rows are deflated by zlib, which packs the art a third smaller than the
// writer's own compressor (textures are most of the install).
#include <zlib.h>

#include <cstdlib>

namespace {
unsigned char* zlibCompress(unsigned char* data, int length, int* outLength, int quality) {
    uLongf size = compressBound(uLong(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));  // freed by the writer (STBIW_FREE)
    if (!out) return nullptr;
    z_stream z{};
    if (deflateInit2(&z, quality < 1 || quality > 9 ? 9 : quality, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    z.next_in = data;
    z.avail_in = uInt(length);
    z.next_out = out;
    z.avail_out = uInt(size);
    const int status = deflate(&z, Z_FINISH);
    *outLength = int(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END) {
        std::free(out);
        return nullptr;
    }
    return out;
}
}  // namespace

#define STBIW_ZLIB_COMPRESS zlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
