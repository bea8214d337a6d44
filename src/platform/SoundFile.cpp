#include "platform/SoundFile.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include "stb_vorbis.h"

namespace platform {
namespace {

WavResult refused(std::string why) {
    WavResult r;
    r.error = std::move(why);
    return r;
}

struct FreeSamples {
    void operator()(short* p) const { std::free(p); }
};

}  // namespace

WavResult parseOggVorbis(std::span<const uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S')
        return refused("not an Ogg file");
    int channels = 0, rate = 0;
    short* out = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &out);
    std::unique_ptr<short, FreeSamples> decoded(out);
    if (frames < 0 || !decoded) return refused("not a readable Ogg Vorbis stream (damaged or truncated)");
    if (channels < 1 || channels > 2) return refused(std::to_string(channels) + " channels (only mono and stereo)");
    WavResult r;
    r.ok = true;
    r.data.channels = channels;
    r.data.sampleRate = rate;
    r.data.bitsPerSample = 16;
    r.data.samples.assign(decoded.get(), decoded.get() + size_t(frames) * size_t(channels));
    return r;
}

WavResult readSoundFile(const std::filesystem::path& file) {
    if (file.extension() != ".ogg") return readWavFile(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) return refused("cannot open file");
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseOggVorbis(bytes);
}

std::filesystem::path soundFileIn(const std::filesystem::path& dir, std::string_view clipName) {
    std::filesystem::path ogg = dir / (std::string(clipName) + ".ogg");
    std::error_code ec;
    if (std::filesystem::is_regular_file(ogg, ec)) return ogg;
    return dir / (std::string(clipName) + ".wav");
}

}  // namespace platform
