#pragma once
// Shows one frame of a clip as a textured quad and advances through the clip
// once per frame step (framesPerSeconds / 60 frame positions per step).
//
// The quad is a four-vertex mesh held by a MeshRenderer on the same object
// (added at creation when the object has none). The mesh is touched only when
// the shown frame position changes or an update is forced, and then only by
// copying from prebuilt definitions, so frame steps never allocate.
//
// Typical use:
//   auto& m = obj.addComponent<movie>();
//   m.library = &ballLibrary;
//   m.clipName = "roll";
//   m.currentPlayMode = playMode::repeat;
//   ... after creation: m.Play("jump"); m.delegateOnFinish = Del::bind<&player::landed>(this);
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "sprites/movieCallbacks.hpp"
#include "sprites/packerSpriteDef.hpp"
#include "sprites/playMode.hpp"

namespace platform {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace platform

namespace game {

class movieLibrary;
class movieClip;

class movie : public platform::Component {
public:
    /// Clips this movie plays; shared with other movies. Set before creation.
    movieLibrary* library = nullptr;
    std::string clipName;
    int32_t clipId = 0;
    /// Frame position shown (floor of currentImageFloat).
    int32_t currentImage = 0;
    /// Frame position last put into the mesh; -1 after creation.
    int32_t oldImage = -1;
    /// Play head in frame positions.
    float currentImageFloat = 0;
    std::array<platform::Vec3, 4> vertices{};
    std::array<platform::Vec2, 4> uv{};
    DelInt delegateOnFrame;
    Del delegateOnFinish;
    /// Tint setColor() writes into the four vertex colours.
    platform::Color tempColor = platform::Color::white();
    /// Size factor applied to the definitions' corners.
    float scale = 1;
    playMode currentPlayMode = playMode::still;
    std::array<platform::Color, 4> colors{};
    bool _isPaused = false;
    bool isPlaying = false;

    // Starting a clip. A negative or unknown clip id logs, disables the movie
    // and hides its quad until the next valid Play.
    void Play(int32_t clipIndex, playMode inPlayMode);
    void Play(std::string_view inClipName);
    void Play(int32_t clipIndex);
    void Play(playMode inPlayMode);
    void Play();
    /// Plays clipIndex once from its last frame position (which, at one frame a
    /// step or more, finishes within this call).
    void PlayFromEnd(int32_t clipIndex);
    void PlayFromEnd();

    void Pause() { _isPaused = true; }
    void Resume() { _isPaused = false; }

    void setScale(float inScale);
    /// Lays the quad from a definition's corners times scale.
    void setVertices(const packerSpriteDef& tempDef);
    /// Writes tempColor into the four vertex colours (the argument is unused:
    /// callers set tempColor first).
    void setColor(platform::Color inColor);
    void setAlpha(float inAlpha);

    /// Advances the play head (unless paused and not forced) and re-lays the quad
    /// when the shown frame position changed or doForce is set. True when the
    /// shown frame position changed.
    bool incrementAndUpdateMesh(bool doForce);

    /// Definition of the current clip at currentImage; an empty definition when
    /// there is no such clip or frame.
    const packerSpriteDef& getCurrentDef();
    const packerSpriteDef& getDef(int32_t inClipId, int32_t frame);

    /// Current definition's bounds, centre and size times scale.
    platform::Bounds GetBounds();
    platform::Bounds GetBoundsOrig();
    /// Centred, unscaled size of the current definition's drawn quad.
    platform::Bounds GetLocalBounds();

    int32_t GetClipIdByName(std::string_view name) const;
    const std::string& getCurrentClipName() const;

    /// The mesh of the quad (null before creation).
    const platform::Mesh* mesh() const;
    platform::MeshRenderer* meshRenderer() const { return renderer_; }

    void update() override;

protected:
    void awake() override;

private:
    const movieClip* currentClip() const;
    void disableForInvalidClip();
    void applyDefinition(const packerSpriteDef& def);

    static constexpr int kMaxFinishDepth = 4;
    int finishDepth_ = 0;
    platform::MeshRenderer* renderer_ = nullptr;
    /// Material the quad shows for real images (the placeholder replaces it
    /// while a frame's image is missing).
    std::shared_ptr<platform::Material> material_;
};

}  // namespace game
