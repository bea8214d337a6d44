#include "platform/TextureDecoder.hpp"

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "stb_image.h"

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define BALL_DECODE_THREADS 1
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace platform {

void DecodedImage::Free::operator()(unsigned char* p) const { stbi_image_free(p); }

DecodedImage decodePng(const std::filesystem::path& file) {
    DecodedImage img;
    int n = 0;
    img.pixels.reset(stbi_load(file.string().c_str(), &img.width, &img.height, &n, 4));
    if (!img.pixels) return {};
    const size_t count = size_t(img.width) * size_t(img.height);
    const unsigned char* p = img.pixels.get();
    bool opaque = true;
    for (size_t i = 3; i < count * 4 && opaque; i += 4) opaque = p[i] == 255;
    img.opaque = opaque;
    return img;
}

#ifdef BALL_DECODE_THREADS
namespace {

struct Job {
    enum class State { Queued, Working, Done, Taken };
    std::filesystem::path file;
    State state = State::Queued;
    DecodedImage image;
};

struct Pool {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Job> jobs;
    std::vector<std::thread> workers;
    bool stopping = false;

    ~Pool() { shutdown(); }

    void shutdown() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        for (auto& w : workers) w.join();
        workers.clear();
        jobs.clear();
        stopping = false;
    }

    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            Job* job = nullptr;
            for (auto& j : jobs)
                if (j.state == Job::State::Queued) {
                    job = &j;
                    break;
                }
            if (stopping || !job) return;
            job->state = Job::State::Working;
            const std::filesystem::path file = job->file;
            const size_t index = size_t(job - jobs.data());
            lock.unlock();
            DecodedImage img = decodePng(file);
            lock.lock();
            jobs[index].image = std::move(img);
            jobs[index].state = Job::State::Done;
            changed.notify_all();
        }
    }
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

void TextureDecoder::preload(const std::vector<std::filesystem::path>& files, int threads) {
#ifdef __GLIBC__
    // Images are freed right after upload; a fixed threshold keeps every large
    // buffer in its own mapping, so freeing one returns it to the system
    // instead of leaving it in a worker thread's heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    Pool& p = pool();
    {
        std::lock_guard lock(p.mutex);
        // Workers hold indices into the list, so it only grows while they run.
        p.jobs.reserve(p.jobs.size() + files.size());
        for (const auto& f : files) p.jobs.push_back({f, Job::State::Queued, {}});
    }
    // Finished workers are joined and new ones started for the new files.
    for (auto& w : p.workers) w.join();
    p.workers.clear();
    for (int i = 0; i < threads; ++i) p.workers.emplace_back([&p] { p.work(); });
}

DecodedImage TextureDecoder::take(const std::filesystem::path& file) {
    Pool& p = pool();
    std::unique_lock lock(p.mutex);
    for (auto& j : p.jobs) {
        if (j.file != file || j.state == Job::State::Taken) continue;
        if (j.state == Job::State::Queued) {
            j.state = Job::State::Taken;  // no worker has started it: decode it here
            break;
        }
        p.changed.wait(lock, [&] { return j.state == Job::State::Done; });
        j.state = Job::State::Taken;
        return std::move(j.image);
    }
    lock.unlock();
    return decodePng(file);
}

std::optional<std::pair<std::filesystem::path, DecodedImage>> TextureDecoder::takeReady() {
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    for (auto& j : p.jobs)
        if (j.state == Job::State::Done) {
            j.state = Job::State::Taken;
            return std::make_pair(j.file, std::move(j.image));
        }
    return std::nullopt;
}

bool TextureDecoder::pending() {
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    for (const auto& j : p.jobs)
        if (j.state != Job::State::Taken) return true;
    return false;
}

void TextureDecoder::stop() { pool().shutdown(); }

#else  // no threads: everything is decoded when it is taken

void TextureDecoder::preload(const std::vector<std::filesystem::path>&, int) {}
DecodedImage TextureDecoder::take(const std::filesystem::path& file) { return decodePng(file); }
std::optional<std::pair<std::filesystem::path, DecodedImage>> TextureDecoder::takeReady() { return std::nullopt; }
bool TextureDecoder::pending() { return false; }
void TextureDecoder::stop() {}

#endif

}  // namespace platform
