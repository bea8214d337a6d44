#pragma once
// Pull decoding of an Ogg Vorbis file held in memory, in fixed memory: the
// decoder works in an arena sized at set-up, so opening a file, reading it
// and going back to its start allocate nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct stb_vorbis;

namespace platform {

class OggStream {
public:
    struct Info {
        int channels = 0;
        int sampleRate = 0;
        size_t frames = 0;      ///< length of the whole stream
        size_t arenaBytes = 0;  ///< working memory a decoder of this file needs
    };
    /// Reads a file's format, length and decoder memory; nullopt (with the
    /// reason in `error`) when it is not a readable mono or stereo stream.
    /// Allocates while it looks: call it at load, not in play.
    static std::optional<Info> probe(std::span<const uint8_t> bytes, std::string& error);

    explicit OggStream(size_t arenaBytes);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    /// Starts decoding `bytes` (which must outlive the stream or the next open).
    /// False when the file is damaged or needs more than the arena.
    bool open(std::span<const uint8_t> bytes);
    void close();
    int channels() const { return channels_; }
    size_t arenaBytes() const { return arena_.size(); }

    /// Decodes up to `frames` frames, interleaved, into `out` (room for
    /// frames × channels samples); fewer only at the end of the stream.
    size_t read(int16_t* out, size_t frames);
    /// Back to the first sample.
    bool rewind();

private:
    std::vector<char> arena_;
    stb_vorbis* v_ = nullptr;
    int channels_ = 0;
};

}  // namespace platform
