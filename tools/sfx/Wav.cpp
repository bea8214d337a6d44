/*
 * Builds WAV files in memory, writes bytes to disk and reads WAV samples back. encodeWav only
 * makes the bytes and writeFile stores any byte list, so the two are used in turn. The put and get
 * helpers assemble numbers byte by byte in little-endian order, as the format requires, whatever
 * the machine's own order.
 */
#include "Wav.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "Sound.hpp"

namespace sfx {
namespace {

void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
// Neither reader checks bounds; the caller must make sure that the bytes exist.
uint32_t get16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t get32(const std::vector<uint8_t>& b, size_t at) { return get16(b, at) | (get16(b, at + 2) << 16); }

}  // namespace

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    putTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, kSampleRate);
    // Bytes per second: 44100 samples of 2 bytes each.
    put32(b, kSampleRate * 2);
    put16(b, 2);
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    // The cast keeps the bit pattern of negative samples: -1 is stored as FF FF.
    for (int16_t s : samples) put16(b, static_cast<uint16_t>(s));
    return b;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = path + ".part";
    bool written = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Closing flushes the last buffered bytes, so a full disk may show only now. The state is
        // therefore read after close.
        written = static_cast<bool>(out);
    }
    // The final name is touched only once the data is complete. After a failed write or rename the
    // temporary file is removed.
    if (written && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    std::remove(temp.c_str());
    return false;
}

std::optional<std::vector<int16_t>> readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return std::nullopt;
    uint32_t channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string tag(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const uint32_t size = get32(b, at + 4);
        const size_t body = at + 8;
        // A chunk that claims more bytes than the file holds rejects the whole file.
        if (body + size > b.size()) return std::nullopt;
        if (tag == "fmt " && size >= 16) {
            if (get16(b, body) != 1) return std::nullopt;
            channels = get16(b, body + 2);
            bits = get16(b, body + 14);
        } else if (tag == "data") {
            // The format chunk must come before the data, as it tells how to step through the
            // samples.
            if (channels == 0 || bits != 16) return std::nullopt;
            std::vector<int16_t> out;
            // Steps one frame at a time and takes its first sample: 4 bytes for stereo. An
            // incomplete last frame is dropped.
            for (size_t i = body; i + 2 * channels <= body + size; i += 2 * channels)
                out.push_back(static_cast<int16_t>(get16(b, i)));
            return out;
        }
        // Chunks are padded to an even length: after a 5-byte body the next header starts 6 bytes
        // on.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace sfx
