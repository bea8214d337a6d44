/*
 * Reads sound files, either decoded whole to 16-bit samples or, for Ogg Vorbis, kept compressed
 * once the format has been probed. A single worker thread can read a folder's Ogg files ahead of
 * use. Its results wait in a map guarded by a mutex until readStreamedSound takes them out; a path
 * with no entry is read on the calling thread.
 */
#include "platform/SoundFile.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define BALL_SOUND_THREADS 1
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

#define STB_VORBIS_HEADER_ONLY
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

// stb_vorbis allocates its output with malloc, so it must go back through free, not delete.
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
    // Owned before the checks below, so a refused stream still frees its samples.
    std::unique_ptr<short, FreeSamples> decoded(out);
    if (frames < 0 || !decoded) return refused("not a readable Ogg Vorbis stream (damaged or truncated)");
    if (channels < 1 || channels > 2) return refused(std::to_string(channels) + " channels (only mono and stereo)");
    WavResult r;
    r.ok = true;
    r.data.channels = channels;
    r.data.sampleRate = rate;
    r.data.bitsPerSample = 16;
    // The frame count is per channel: 1000 stereo frames are 2000 interleaved values.
    r.data.samples.assign(decoded.get(), decoded.get() + size_t(frames) * size_t(channels));
    return r;
}

namespace {

WavResult decodeOggFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return refused("cannot open file");
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseOggVorbis(bytes);
}

StreamedSound readOggFile(const std::filesystem::path& file) {
    StreamedSound s;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        s.error = "cannot open file";
        return s;
    }
    // Read at its size: the bytes are kept for as long as the clip lives.
    s.bytes.resize(size_t(in.tellg()));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(s.bytes.data()), std::streamsize(s.bytes.size()))) {
        s.error = "cannot read file";
        s.bytes.clear();
        return s;
    }
    if (auto info = OggStream::probe(s.bytes, s.error)) {
        s.ok = true;
        s.info = *info;
    } else {
        s.bytes.clear();
    }
    return s;
}

#ifdef BALL_SOUND_THREADS
/// Files read ahead of use: an entry without a value is still being read.
struct Preload {
    std::mutex mutex;
    std::condition_variable done;
    std::map<std::filesystem::path, std::optional<StreamedSound>> results;
    std::thread worker;
    // Joining here makes process exit wait for files still being read, and keeps the mutex and map
    // alive until the worker is done with them.
    ~Preload() {
        if (worker.joinable()) worker.join();
    }
};

Preload& preload() {
    static Preload p;
    return p;
}

std::optional<StreamedSound> takePreloaded(const std::filesystem::path& file) {
    Preload& p = preload();
    std::unique_lock lock(p.mutex);
    auto it = p.results.find(file);
    if (it == p.results.end()) return std::nullopt;
    // Waiting releases the mutex, so the worker can store its result. The iterator stays valid
    // meanwhile, as adding to a std::map does not move its entries.
    p.done.wait(lock, [&] { return it->second.has_value(); });
    std::optional<StreamedSound> r = std::move(it->second);
    p.results.erase(it);
    return r;
}
#endif

}  // namespace

WavResult readSoundFile(const std::filesystem::path& file) {
    if (file.extension() != ".ogg") return readWavFile(file);
    return decodeOggFile(file);
}

StreamedSound readStreamedSound(const std::filesystem::path& file) {
#ifdef BALL_SOUND_THREADS
    if (auto r = takePreloaded(file)) return std::move(*r);
#endif
    return readOggFile(file);
}

void preloadOggFiles(const std::filesystem::path& dir) {
#ifdef BALL_SOUND_THREADS
    Preload& p = preload();
    std::lock_guard lock(p.mutex);
    // The worker is joined only at exit, so it stays joinable after its work ends and a later
    // call, even for another folder, does nothing.
    if (p.worker.joinable()) return;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".ogg") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    // The empty entries go in before the worker starts and under the lock, so an early request
    // waits for the worker instead of reading the same file itself.
    for (const auto& f : files) p.results.emplace(f, std::nullopt);
    p.worker = std::thread([&p, files = std::move(files)] {
        for (const auto& f : files) {
            // Read outside the lock, so that taking a finished file does not wait on the disk.
            StreamedSound r = readOggFile(f);
            std::lock_guard l(p.mutex);
            p.results[f] = std::move(r);
            p.done.notify_all();
        }
    });
#else
    (void)dir;
#endif
}

std::filesystem::path soundFileIn(const std::filesystem::path& dir, std::string_view clipName) {
    // The ending is appended, not swapped in: "a.b" gives "a.b.ogg". The .wav fallback is returned
    // unchecked, so a missing clip only shows when it is read.
    std::filesystem::path ogg = dir / (std::string(clipName) + ".ogg");
    std::error_code ec;
    if (std::filesystem::is_regular_file(ogg, ec)) return ogg;
    return dir / (std::string(clipName) + ".wav");
}

}  // namespace platform
