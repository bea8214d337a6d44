#pragma once
// Decoding of PNG art to RGBA8 (first row at the top), into stb's own buffer,
// which the uploader adopts and frees: no copy of the pixels is made.
//
// preload() starts worker threads on a list of files at launch, so the
// decoding overlaps the splash instead of freezing the first frame of the main
// scene; the workers then wait for files asked for later (request(), art that
// comes back to the device ahead of need). take() hands a file's image over,
// waiting for it while a worker is on it and decoding it on the caller's
// thread otherwise. Builds without threads (a web build without pthreads)
// decode everything in take().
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
    /// False in builds without threads: nothing is decoded ahead there.
    static bool threaded();
    /// Queues the files (decoded in this order) and keeps up to `threads`
    /// workers waiting for more until stop(). Files queued before keep their place.
    static void preload(const std::vector<std::filesystem::path>& files, int threads);
    /// Queues one more file behind the others (nothing when it is queued,
    /// being decoded or ready). A file seen before reuses its slot, so asking
    /// again for art that was released allocates nothing.
    static void request(const std::filesystem::path& file);
    /// Drops the file's queued or ready image; one being decoded is dropped when done.
    static void cancel(const std::filesystem::path& file);
    /// The file's image for upload: the preloaded one, else decoded now (both
    /// halved as set). Empty when the file cannot be decoded.
    static DecodedImage take(const std::filesystem::path& file);
    struct Ready {
        const std::filesystem::path* file;  ///< valid until stop()
        DecodedImage image;                 ///< empty when the file could not be decoded
    };
    /// A preloaded image that is ready and not yet taken, with its file.
    static std::optional<Ready> takeReady();
    /// True while preloaded images wait to be taken or are being decoded.
    static bool pending();
    /// True while this file is queued, being decoded or ready to be taken.
    static bool inFlight(const std::filesystem::path& file);
    /// Stops the workers after their current file and drops what is left.
    static void stop();
};

}  // namespace platform
