/*
 * Decides which file art is on the device and who owns each handle. prefetch() asks the decoder
 * for files, uploadDecoded() moves finished images to the device within a time budget, and
 * resolve() supplies the handle at draw time, decoding on the spot if nothing is there yet. An
 * image uploaded before its Texture exists is held by its slot; resolve() then passes the handle
 * to the Texture, so each handle has one owner. release() gives up both kinds.
 */
#include "platform/TextureResidency.hpp"

#include <chrono>
#include <cstdio>

#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Texture.hpp"
#include "platform/TextureDecoder.hpp"

namespace platform {
namespace {

/// The texture cached for this slot's file, if one has been made.
Texture* fileTexture(std::string_view name, const std::filesystem::path& file) {
    Texture* t = Resources::findTexture(name);
    return t && t->rgba.empty() && t->source.native() == file.native() ? t : nullptr;
}

}  // namespace

void TextureResidency::setFiles(std::vector<std::filesystem::path> files) {
    // The slots hold the handles, so these are destroyed before the slots are cleared.
    dropUploaded();
    slots_.clear();
    slots_.reserve(files.size());
    for (auto& f : files) {
        Slot s;
        s.name = f.stem().string();
        s.file = std::move(f);
        slots_.push_back(std::move(s));
    }
}

TextureResidency::Slot* TextureResidency::slot(std::string_view name) {
    for (Slot& s : slots_)
        if (s.name == name) return &s;
    return nullptr;
}

const TextureResidency::Slot* TextureResidency::slot(std::string_view name) const {
    return const_cast<TextureResidency*>(this)->slot(name);
}

TextureResidency::Slot* TextureResidency::slotOfFile(const std::filesystem::path& file) {
    for (Slot& s : slots_)
        if (s.file.native() == file.native()) return &s;
    return nullptr;
}

// Names without a slot are skipped, so they cannot hold up ready().
void TextureResidency::waitFor(std::span<const std::string_view> names) {
    for (std::string_view n : names)
        if (Slot* s = slot(n)) s->waited = true;
}

// A decoded image counts as in flight until it is taken, so uploadDecoded() has to keep running
// for this to turn true. A file that fails to decode does not block it, as its empty image is
// taken too.
bool TextureResidency::ready() const {
    for (const Slot& s : slots_)
        if (s.waited && TextureDecoder::inFlight(s.file)) return false;
    return true;
}

void TextureResidency::uploadDecoded(double budgetSeconds) {
    const auto start = std::chrono::steady_clock::now();
    // The budget is checked after each image, so even a budget of 0 handles one that is ready.
    do {
        auto ready = TextureDecoder::takeReady();
        if (!ready) return;
        Slot* s = slotOfFile(*ready->file);
        if (!s || !ready->image) continue;  // unreadable: decoded again, and reported, where it is drawn
        if (Texture* t = fileTexture(s->name, s->file)) {
            if (t->gpuHandle) continue;  // drawn meanwhile
            // The device sets the wrap mode when it first draws it (gpuDirty).
            t->gpuHandle = device_.upload(ready->image);
            t->opaque = ready->image.opaque;
            t->gpuDirty = true;
        } else if (!s->handle) {
            s->handle = device_.upload(ready->image);
            s->opaque = ready->image.opaque;
        }
    } while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < budgetSeconds);
}

uint32_t TextureResidency::resolve(const Texture& t) {
    if (t.gpuHandle) return t.gpuHandle;
    if (Slot* s = slotOfFile(t.source); s && s->handle) {
        t.gpuHandle = s->handle;
        t.opaque = s->opaque;
        // Ownership moves to the texture; a handle left here would be destroyed again by
        // dropUploaded().
        s->handle = 0;
        return t.gpuHandle;
    }
    const auto start = std::chrono::steady_clock::now();
    // Waits if a worker is on this file, and decodes on this thread otherwise.
    DecodedImage img = TextureDecoder::take(t.source);
    if (!img) {
        Log::error("texture " + t.name + " cannot be decoded (" + t.source.string() + ")");
        // The handle stays 0, so the next call tries again.
        return 0;
    }
    t.gpuHandle = device_.upload(img);
    t.opaque = img.opaque;
    ++lateUploads_;
    if (Log::debugToStderr()) {
        char ms[32];
        std::snprintf(ms, sizeof ms, "%.1f ms",
                      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        Log::debug("texture " + t.name + " drawn before it was on the device: decoded and uploaded in " + ms);
    }
    return t.gpuHandle;
}

void TextureResidency::prefetch(std::span<const std::string_view> names) {
    for (std::string_view n : names) {
        Slot* s = slot(n);
        // Skips unknown names and art already on the device, whether the slot or the texture holds
        // it.
        if (!s || s->handle) continue;
        if (const Texture* t = fileTexture(s->name, s->file); t && t->gpuHandle) continue;
        TextureDecoder::request(s->file);
    }
}

void TextureResidency::release(std::span<const std::string_view> names) {
    // Without decoding ahead the art would come back only as a hitch when drawn: it stays.
    if (!TextureDecoder::threaded()) return;
    for (std::string_view n : names) {
        Slot* s = slot(n);
        if (!s) continue;
        // Cancelled first, so that an image queued or being decoded is not uploaded again after
        // the release.
        TextureDecoder::cancel(s->file);
        if (s->handle) {
            device_.destroy(s->handle);
            s->handle = 0;
        }
        if (Texture* t = fileTexture(s->name, s->file); t && t->gpuHandle) {
            device_.destroy(t->gpuHandle);
            // The Texture object lives on without a handle, so its next draw goes through
            // resolve() again, and its destructor has nothing to release.
            t->gpuHandle = 0;
            t->gpuDirty = true;
        }
    }
}

// Covers handles still held by slots; those passed to a Texture are left alone.
void TextureResidency::dropUploaded() {
    for (Slot& s : slots_)
        if (s.handle) {
            device_.destroy(s.handle);
            s.handle = 0;
        }
}

bool TextureResidency::resident(std::string_view name) const {
    const Slot* s = slot(name);
    if (!s) return false;
    if (s->handle) return true;
    const Texture* t = fileTexture(s->name, s->file);
    return t && t->gpuHandle;
}

}  // namespace platform
