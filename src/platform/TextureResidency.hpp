#pragma once
// Which pictures of the texture folder are on the video device. The screen
// flow names the art the next screens may draw (prefetch: decoded on the
// worker threads and uploaded a few milliseconds a frame) and the art no
// screen up can draw (release: the device copy goes; the Texture keeps its
// size and file, so it can come back). Art drawn before it is back is decoded
// on the drawing thread, as at a first use: drawn correctly, with a hitch that
// is counted and logged.
//
// It knows no GL: the device gives it upload and destroy (tests give a fake).
// Nothing here allocates once the files are set, but a decode or an upload.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DecodedImage;
struct Texture;

class TextureResidency {
public:
    class Device {
    public:
        virtual ~Device() = default;
        /// A device texture holding the image; its handle.
        virtual uint32_t upload(const DecodedImage& img) = 0;
        virtual void destroy(uint32_t handle) = 0;
    };

    explicit TextureResidency(Device& device) : device_(device) {}
    TextureResidency(const TextureResidency&) = delete;
    TextureResidency& operator=(const TextureResidency&) = delete;
    ~TextureResidency() { dropUploaded(); }

    /// The picture files that can be named (texture name = file stem); art of
    /// files not listed (the other screen shape's) is ignored by name.
    void setFiles(std::vector<std::filesystem::path> files);
    /// Names a scene switch waits for (the first screen's art) until ready().
    void waitFor(std::span<const std::string_view> names);
    /// True once none of the waited-for files is still being decoded or waiting for upload.
    bool ready() const;

    /// Uploads images the decoder has finished, for about `budgetSeconds` (at least one).
    void uploadDecoded(double budgetSeconds);
    /// The device handle for a texture of file art, which it then owns: the one
    /// uploaded ahead, else decoded now (a late upload). 0 when it cannot be decoded.
    uint32_t resolve(const Texture& t);

    void prefetch(std::span<const std::string_view> names);
    void release(std::span<const std::string_view> names);

    /// Destroys the images uploaded ahead that no texture has taken yet.
    void dropUploaded();

    /// Textures that had to be decoded (or waited for) on the drawing thread.
    int lateUploads() const { return lateUploads_; }
    /// Whether the named texture is on the device (uploaded ahead or drawn).
    bool resident(std::string_view name) const;

private:
    struct Slot {
        std::filesystem::path file;
        std::string name;
        uint32_t handle = 0;  ///< uploaded before its Texture existed; owned here until taken
        bool opaque = false;
        bool waited = false;
    };
    Slot* slot(std::string_view name);
    const Slot* slot(std::string_view name) const;
    Slot* slotOfFile(const std::filesystem::path& file);

    Device& device_;
    std::vector<Slot> slots_;
    int lateUploads_ = 0;
};

}  // namespace platform
