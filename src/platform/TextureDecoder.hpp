#pragma once
// Decoding of PNG art to RGBA8 (first row at the top), into stb's own buffer,
// which the uploader adopts and frees: no copy of the pixels is made.
//
// preload() starts worker threads on a list of files at launch, so the
// decoding overlaps the splash instead of freezing the first frame of the main
// scene. take() hands a file's image over, waiting for it while a worker is on
// it and decoding it on the caller's thread otherwise. Builds without threads
// (a web build without pthreads) decode everything in take().
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

struct DecodedImage {
    struct Free {
        void operator()(unsigned char* p) const;
    };
    std::unique_ptr<unsigned char, Free> pixels;  ///< width × height × 4 bytes
    int width = 0;
    int height = 0;
    bool opaque = false;  ///< every alpha is 255

    explicit operator bool() const { return pixels != nullptr; }
};

/// Decodes one PNG file; empty when it cannot be read.
DecodedImage decodePng(const std::filesystem::path& file);

/// Halves an image in place, each texel the alpha-weighted mean of a 2 × 2
/// block (odd sizes round up, repeating the last row or column), so edges keep
/// their colour instead of darkening towards transparent texels.
void halveImage(DecodedImage& img);

class TextureDecoder {
public:
    /// Images for upload are halved `halvings` times (0 = full size): art baked
    /// for large screens is sampled at about the same rate on smaller ones.
    /// Set before preload(); decodePng() is never affected.
    static void setHalvings(int halvings);
    static int halvings();
    /// Queues the files (decoded in this order) on up to `threads` workers.
    /// Files queued before are kept. Does nothing without thread support.
    static void preload(const std::vector<std::filesystem::path>& files, int threads);
    /// The file's image for upload: the preloaded one, else decoded now (both
    /// halved as set). Empty when the file cannot be decoded.
    static DecodedImage take(const std::filesystem::path& file);
    /// A preloaded image that is ready and not yet taken, with its file.
    static std::optional<std::pair<std::filesystem::path, DecodedImage>> takeReady();
    /// True while preloaded images wait to be taken or are being decoded.
    static bool pending();
    /// Stops the workers after their current file and drops what is left.
    static void stop();
};

}  // namespace platform
