/*
 * Decodes PNG files for upload, ahead of need on worker threads where the build has them and on
 * the caller's thread otherwise. A shared pool keeps one job per file, and its mutex guards the
 * job states: preload() and request() queue jobs, workers decode them with the mutex released, and
 * take() or takeReady() moves the image out. Jobs stay in the list after that, marked Taken, until
 * stop() clears it, so a file asked for again reuses its job. Whichever thread decodes,
 * decodeForUpload() applies the same halving.
 */
#include "platform/TextureDecoder.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/Resources.hpp"
#include "stb_image.h"

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define BALL_DECODE_THREADS 1
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

namespace platform {

void DecodedImage::Free::operator()(unsigned char* p) const { stbi_image_free(p); }

DecodedImage decodePng(const std::filesystem::path& file) {
    DecodedImage img;
    int n = 0;
    // The last argument asks for four channels whatever the file has, so later code can count on 4
    // bytes per texel.
    img.pixels.reset(stbi_load(file.string().c_str(), &img.width, &img.height, &n, 4));
    if (!img.pixels) return {};
    const size_t count = size_t(img.width) * size_t(img.height);
    const unsigned char* p = img.pixels.get();
    bool opaque = true;
    // Starts at the first alpha byte and stops at the first one below 255.
    for (size_t i = 3; i < count * 4 && opaque; i += 4) opaque = p[i] == 255;
    img.opaque = opaque;
    return img;
}

void halveImage(DecodedImage& img) {
    if (!img || (img.width < 2 && img.height < 2)) return;
    const int w = img.width, h = img.height, hw = (w + 1) / 2, hh = (h + 1) / 2;
    unsigned char* px = img.pixels.get();
    // Output texel (x, y) reads rows 2y and 2y + 1, never behind what is written.
    for (int y = 0; y < hh; ++y) {
        // The clamp repeats the last row when h is odd: with h = 5, output row 2 reads row 4
        // twice.
        const unsigned char* r0 = px + size_t(std::min(2 * y, h - 1)) * size_t(w) * 4;
        const unsigned char* r1 = px + size_t(std::min(2 * y + 1, h - 1)) * size_t(w) * 4;
        for (int x = 0; x < hw; ++x) {
            const int x0 = std::min(2 * x, w - 1) * 4, x1 = std::min(2 * x + 1, w - 1) * 4;
            const unsigned char* q[4] = {r0 + x0, r0 + x1, r1 + x0, r1 + x1};
            unsigned a = 0, rgb[3] = {0, 0, 0};
            for (const unsigned char* t : q) {
                a += t[3];
                // Weighting by alpha keeps hidden colours out of the mean. Two opaque texels with
                // red 200 and two transparent ones with red 0 give a = 510 and (102000 + 255) /
                // 510 = 200, where a plain mean would give 100.
                for (int k = 0; k < 3; ++k) rgb[k] += unsigned(t[k]) * t[3];
            }
            unsigned char* o = px + (size_t(y) * size_t(hw) + size_t(x)) * 4;
            for (int k = 0; k < 3; ++k) {
                // Fully transparent blocks keep the plain mean (what filtering sees next to them).
                unsigned plain = (unsigned(q[0][k]) + q[1][k] + q[2][k] + q[3][k] + 2) / 4;
                o[k] = static_cast<unsigned char>(a ? (rgb[k] + a / 2) / a : plain);
            }
            o[3] = static_cast<unsigned char>((a + 2) / 4);
        }
    }
    img.width = hw;
    img.height = hh;
    // Give the unused tail back (stb allocates with malloc).
    if (void* shrunk = std::realloc(img.pixels.get(), size_t(hw) * size_t(hh) * 4)) {
        // realloc has already disposed of the old block, so the pointer is released rather than
        // freed a second time. Had realloc failed, the old block would still be valid and owned.
        img.pixels.release();
        img.pixels.reset(static_cast<unsigned char*>(shrunk));
    }
}

namespace {
// Atomic because workers read it while decoding, without the pool's mutex.
std::atomic<int> gHalvings{0};

DecodedImage decodeForUpload(const std::filesystem::path& file) {
    DecodedImage img = decodePng(file);
    // Only art baked above one texture pixel per logical pixel is halved.
    int halvings = 0;
    // One halving for each factor of two in the art's scale, up to the set number: scale 4 with
    // three halvings set gives two, and scale 1 gives none.
    for (int s = Resources::textureScale(file.stem().string()); s > 1 && halvings < gHalvings.load(); s /= 2)
        ++halvings;
    for (; halvings > 0 && img; --halvings) halveImage(img);
    return img;
}
}  // namespace

void TextureDecoder::setHalvings(int halvings) { gHalvings = std::max(0, halvings); }
int TextureDecoder::halvings() { return gHalvings.load(); }

#ifdef BALL_DECODE_THREADS
namespace {

// A job goes from Queued to Working to Done to Taken, and back to Queued when its file is asked
// for again. Taken means that the pool holds no image for it.
struct Job {
    enum class State { Queued, Working, Done, Taken };
    std::filesystem::path file;
    State state = State::Queued;
    bool dropWhenDone = false;  ///< cancelled while a worker decodes it
    DecodedImage image;
};

struct Pool {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;  ///< a deque: workers and takeReady() hold jobs by address while it grows
    std::vector<std::thread> workers;
    bool stopping = false;

    ~Pool() { shutdown(); }

    void shutdown() {
        {
            // Set under the mutex, so that a worker cannot check the flag, miss the change and
            // then sleep through the notification.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        // The workers must be gone before the jobs are cleared, since one may still be decoding
        // from a job's path.
        for (auto& w : workers) w.join();
        workers.clear();
        jobs.clear();
        // Lets a later preload() start new workers.
        stopping = false;
    }

    // Compares the path text as it stands: two spellings of one file are two jobs.
    Job* find(const std::filesystem::path& file) {
        for (auto& j : jobs)
            if (j.file.native() == file.native()) return &j;
        return nullptr;
    }

    // The position in the deque decides the order, also for a reused job, which keeps its old
    // place.
    Job* nextQueued() {
        for (auto& j : jobs)
            if (j.state == Job::State::Queued) return &j;
        return nullptr;
    }

    // Workers wait for queued files until the pool stops.
    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stopping || nextQueued(); });
            if (stopping) return;
            Job* job = nextQueued();
            job->state = Job::State::Working;
            // Decoding runs unlocked so that other threads can use the pool. The job's address and
            // path stay valid, because jobs are appended and not erased while workers run.
            lock.unlock();
            DecodedImage img = decodeForUpload(job->file);
            lock.lock();
            if (job->dropWhenDone) {
                job->dropWhenDone = false;
                job->state = Job::State::Taken;  // the image goes with `img`
            } else {
                job->image = std::move(img);
                job->state = Job::State::Done;
            }
            // Wakes a take() waiting for this file as well as idle workers.
            changed.notify_all();
        }
    }
};

// Built on first use; its destructor joins the workers at exit, as destroying a joinable
// std::thread would end the process.
Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

bool TextureDecoder::threaded() { return true; }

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
        for (const auto& f : files) {
            if (Job* j = p.find(f)) {
                // Jobs already queued, in work or done are left as they are; clearing the flag
                // below also undoes a cancel() made during decoding.
                if (j->state == Job::State::Taken) j->state = Job::State::Queued;
                j->dropWhenDone = false;
            } else {
                p.jobs.push_back({f, Job::State::Queued, false, {}});
            }
        }
        // `threads` is a total, not an addition: with two workers running, 4 starts two more and 1
        // starts none. New workers block on the mutex until this scope ends.
        for (int i = int(p.workers.size()); i < threads; ++i) p.workers.emplace_back([&p] { p.work(); });
    }
    p.changed.notify_all();
}

void TextureDecoder::request(const std::filesystem::path& file) {
    Pool& p = pool();
    {
        std::lock_guard lock(p.mutex);
        if (p.workers.empty()) return;  // nothing decodes ahead: it is decoded when drawn
        if (Job* j = p.find(file)) {
            j->dropWhenDone = false;
            if (j->state != Job::State::Taken) return;
            j->state = Job::State::Queued;
        } else {
            p.jobs.push_back({file, Job::State::Queued, false, {}});
        }
    }
    p.changed.notify_all();
}

void TextureDecoder::cancel(const std::filesystem::path& file) {
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    Job* j = p.find(file);
    if (!j) return;
    switch (j->state) {
        case Job::State::Queued:
            j->state = Job::State::Taken;
            break;
        case Job::State::Working:
            // The worker is decoding without the lock and cannot be interrupted, so it discards
            // the image when it finishes.
            j->dropWhenDone = true;
            break;
        case Job::State::Done:
            j->image = {};
            j->state = Job::State::Taken;
            break;
        case Job::State::Taken:
            break;
    }
}

DecodedImage TextureDecoder::take(const std::filesystem::path& file) {
    Pool& p = pool();
    std::unique_lock lock(p.mutex);
    if (Job* j = p.find(file); j && j->state != Job::State::Taken) {
        if (j->state == Job::State::Queued) {
            j->state = Job::State::Taken;  // no worker has started it: decode it here
        } else {
            // Without this, a job cancelled earlier would end as Taken and the wait for Done would
            // not finish.
            j->dropWhenDone = false;
            p.changed.wait(lock, [&] { return j->state == Job::State::Done; });
            j->state = Job::State::Taken;
            return std::move(j->image);
        }
    }
    // Reached for an unknown, already taken or still queued file; the lock is dropped so that
    // workers carry on during this decode.
    lock.unlock();
    return decodeForUpload(file);
}

std::optional<TextureDecoder::Ready> TextureDecoder::takeReady() {
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    for (auto& j : p.jobs)
        if (j.state == Job::State::Done) {
            j.state = Job::State::Taken;
            // The path pointer refers to the job itself, which stays in the deque until
            // shutdown(). The image may be empty, since a failed decode also ends as Done.
            return Ready{&j.file, std::move(j.image)};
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

bool TextureDecoder::inFlight(const std::filesystem::path& file) {
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    const Job* j = p.find(file);
    return j && j->state != Job::State::Taken;
}

void TextureDecoder::stop() { pool().shutdown(); }

#else  // no threads: everything is decoded when it is taken

// The same interface without a pool: nothing is ever in flight, so callers need no separate path
// for such builds.
bool TextureDecoder::threaded() { return false; }
void TextureDecoder::preload(const std::vector<std::filesystem::path>&, int) {}
void TextureDecoder::request(const std::filesystem::path&) {}
void TextureDecoder::cancel(const std::filesystem::path&) {}
DecodedImage TextureDecoder::take(const std::filesystem::path& file) { return decodeForUpload(file); }
std::optional<TextureDecoder::Ready> TextureDecoder::takeReady() { return std::nullopt; }
bool TextureDecoder::pending() { return false; }
bool TextureDecoder::inFlight(const std::filesystem::path&) { return false; }
void TextureDecoder::stop() {}

#endif

}  // namespace platform
