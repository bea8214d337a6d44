/*
 * Plays picture clips on a single quad by rewriting its four corners and uvs whenever the shown
 * image changes. The Play overloads check the clip, set the start position and force one step;
 * after that update steps the clip through incrementAndUpdateMesh. That method moves
 * currentImageFloat, reports a finished clip to delegateOnFinish and passes the picture to
 * applyDefinition. oldImage remembers what is on screen, so an unchanged image costs no mesh
 * upload. Either callback may call Play again, so the fields are read afresh after the finish
 * callback.
 */
#include "sprites/movie.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/MeshRenderer.hpp"
#include "sprites/movieLibrary.hpp"

namespace game {
namespace {

constexpr uint16_t kQuadTriangles[6] = {0, 2, 1, 2, 3, 1};

// One shared instance, so the getters can return a reference even when there is no clip or frame.
const packerSpriteDef& emptyDef() {
    static const packerSpriteDef none;
    return none;
}

platform::Bounds scaled(const platform::Bounds& b, float s) { return {b.center * s, b.size * s}; }

}  // namespace

void movie::awake() {
    // No image has index -1, so the first image drawn counts as a change.
    oldImage = -1;
    renderer_ = gameObject().getComponent<platform::MeshRenderer>();
    if (!renderer_) renderer_ = &gameObject().addComponent<platform::MeshRenderer>();
    if (!renderer_->mesh) renderer_->mesh = std::make_shared<platform::Mesh>();

    float r = 0.05f;
    if (library) {
        r = library->createDefs(false);
        if (!renderer_->material) renderer_->material = library->material();
    } else {
        platform::Log::error("movie " + gameObject().name() + " has no clip library");
    }
    // Kept apart from the renderer's material, which applyDefinition may swap for the placeholder
    // one, so that the next good image can restore it.
    material_ = renderer_->material;

    platform::Mesh& m = *renderer_->mesh;
    m.clear();
    vertices = {platform::Vec3(-r, -r, 0) * scale, platform::Vec3(r, -r, 0) * scale, platform::Vec3(-r, r, 0) * scale,
                platform::Vec3(r, r, 0) * scale};
    uv = {};
    m.setVertices(vertices);
    m.setUVs(uv);
    m.setTriangles(kQuadTriangles);
    // Colours are handed over only by setColor; reserving now keeps that first
    // hand-over from allocating mid-game.
    m.colorsMut().reserve(4);
    m.recalculateBounds();

    if (!clipName.empty() && library) clipId = library->getIndexByName(clipName);
    isPlaying = true;
    colors.fill(platform::Color::white());

    // An unknown clip would be stepped as clip -1: switch off instead, the same
    // way Play treats an invalid id.
    if (!currentClip()) disableForInvalidClip();
}

// Null stands for no library or an id outside its clips. The result is looked up on each call
// because callbacks can change clipId.
const movieClip* movie::currentClip() const {
    if (!library || clipId < 0 || size_t(clipId) >= library->clips.size()) return nullptr;
    return &library->clips[size_t(clipId)];
}

// Switches off both the component and its renderer; a later Play with a valid id turns both on
// again.
void movie::disableForInvalidClip() {
    platform::Log::debug("trying to play a clip of -1... " + gameObject().name());
    setEnabled(false);
    if (renderer_) renderer_->setVisible(false);
}

void movie::Play(int32_t clipIndex, playMode inPlayMode) {
    ensureCreated();
    if (!library || clipIndex < 0 || size_t(clipIndex) >= library->clips.size()) {
        disableForInvalidClip();
        return;
    }
    // Each valid Play drops the earlier alpha, so a fade has to be set after Play, not before it.
    tempColor = platform::Color::white();
    setColor(tempColor);
    setEnabled(true);
    renderer_->setVisible(true);

    currentPlayMode = inPlayMode;
    clipId = clipIndex;
    const movieClip& clip = library->clips[size_t(clipIndex)];
    clipName = clip.clipName;
    // Reverse play starts on the last frame: a clip of 12 frames starts at 11. The other modes
    // start at 0.
    const int32_t start = inPlayMode == playMode::onceRev ? int32_t(clip.frames.size()) - 1 : 0;
    currentImage = start;
    currentImageFloat = float(start);
    isPlaying = true;
    // Forced, so the new clip shows at once, even while paused or when its image number equals the
    // one of the clip before.
    incrementAndUpdateMesh(true);
}

void movie::Play(std::string_view inClipName) {
    Play(library ? library->getIndexByName(inClipName) : -1, currentPlayMode);
}
void movie::Play(int32_t clipIndex) { Play(clipIndex, currentPlayMode); }
void movie::Play(playMode inPlayMode) { Play(clipId, inPlayMode); }
void movie::Play() { Play(clipId, currentPlayMode); }

// Starts in mode once on the last frame, 7 for a clip of 8. Unlike Play it keeps the current
// colour, and isPlaying is left to the forced step.
void movie::PlayFromEnd(int32_t clipIndex) {
    ensureCreated();
    // Same guard as Play: a missing clip must not be stepped.
    if (!library || clipIndex < 0 || size_t(clipIndex) >= library->clips.size()) {
        disableForInvalidClip();
        return;
    }
    currentPlayMode = playMode::once;
    clipId = clipIndex;
    const int32_t last = int32_t(library->clips[size_t(clipIndex)].frames.size()) - 1;
    currentImageFloat = float(last);
    currentImage = last;
    incrementAndUpdateMesh(true);
}
void movie::PlayFromEnd() { PlayFromEnd(clipId); }

// Returns true only when the shown image number changed, not merely because the mesh was rewritten
// by force; update relies on this to send a frame event once per change.
bool movie::incrementAndUpdateMesh(bool doForce) {
    if (_isPaused && !doForce) return false;
    const movieClip* clip = currentClip();
    if (!clip) return false;
    if (currentPlayMode == playMode::still) isPlaying = false;

    const bool finished = clip->increment(currentImageFloat, currentPlayMode);
    isPlaying = !finished;
    // The callback may start another clip; everything below reads the fields again.
    // A clip that finishes inside the forced update of the Play its own callback
    // made would recurse without end, so nesting is cut off after a few levels.
    if (finished && delegateOnFinish) {
        if (finishDepth_ < kMaxFinishDepth) {
            ++finishDepth_;
            delegateOnFinish(*this, clipId);
            --finishDepth_;
        } else {
            platform::Log::debug("finish callbacks nested too deep on " + gameObject().name());
        }
    }
    // Repeated because the step above overwrote isPlaying and the callback may have switched the
    // mode to still.
    if (currentPlayMode == playMode::still) isPlaying = false;

    clip = currentClip();
    if (!clip) return false;
    currentImage = int32_t(std::floor(currentImageFloat));
    // Read after the callback on purpose: a Play made there has already drawn its image and set
    // oldImage, so an unforced outer call finds nothing new and stops at the next line.
    const int32_t shownBefore = oldImage;
    if (currentImage == shownBefore && !doForce) return false;

    // An index outside the built definitions asks the library to build them once more; if it is
    // still outside, the empty definition is drawn.
    if (currentImage < 0 || size_t(currentImage) >= clip->defs.size()) library->createDefs(false);
    const packerSpriteDef& def =
        currentImage >= 0 && size_t(currentImage) < clip->defs.size() ? clip->defs[size_t(currentImage)] : emptyDef();
    applyDefinition(def);
    oldImage = currentImage;
    return currentImage != shownBefore;
}

void movie::applyDefinition(const packerSpriteDef& def) {
    setVertices(def);
    uv = def.uvs;
    if (renderer_) {
        auto& uvs = renderer_->mesh->uvsMut();
        uvs.assign(uv.begin(), uv.end());
        renderer_->mesh->markChanged();
        // A missing image shows the checker so the gap is visible on screen.
        const auto& wanted = def.isPlaceholder ? movieLibrary::placeholderMaterial() : material_;
        // Assigned only on a difference, so normal frames leave the renderer's material alone.
        if (renderer_->material != wanted) renderer_->material = wanted;
    }
}

void movie::setVertices(const packerSpriteDef& tempDef) {
    ensureCreated();
    for (size_t i = 0; i < 4; ++i)
        vertices[i] = platform::Vec3(tempDef.positions[i].x * scale, tempDef.positions[i].y * scale, 0);
    if (!renderer_) return;
    platform::Mesh& m = *renderer_->mesh;
    m.verticesMut().assign(vertices.begin(), vertices.end());
    m.markChanged();
}

// Rewrites the corners from the current picture right away; otherwise the new size would show only
// at the next image change.
void movie::setScale(float inScale) {
    scale = inScale;
    setVertices(getCurrentDef());
}

// The fill comes from tempColor, not from the argument, so callers set tempColor first, as Play
// and setAlpha do.
void movie::setColor(platform::Color) {
    if (!renderer_ || !renderer_->mesh) return;
    colors.fill(tempColor);
    renderer_->mesh->colorsMut().assign(colors.begin(), colors.end());
    renderer_->mesh->markChanged();
}

void movie::setAlpha(float inAlpha) {
    tempColor = platform::Color(1, 1, 1, inAlpha);
    setColor(tempColor);
}

const packerSpriteDef& movie::getDef(int32_t inClipId, int32_t frame) {
    if (!library || inClipId < 0 || size_t(inClipId) >= library->clips.size()) return emptyDef();
    const movieClip& clip = library->clips[size_t(inClipId)];
    // Definitions are built on first demand, so a clip can be measured before it has been played.
    if (clip.defs.empty()) library->createDefs(false);
    if (frame < 0 || size_t(frame) >= clip.defs.size()) return emptyDef();
    return clip.defs[size_t(frame)];
}

const packerSpriteDef& movie::getCurrentDef() { return getDef(clipId, currentImage); }

platform::Bounds movie::GetBounds() { return scaled(getCurrentDef().bounds, scale); }
platform::Bounds movie::GetBoundsOrig() { return scaled(getCurrentDef().boundsOrig, scale); }
// Centred on the origin and without scale, unlike GetBounds: a halfWidth of 0.5 gives a width of 1
// at any scale.
platform::Bounds movie::GetLocalBounds() {
    const packerSpriteDef& d = getCurrentDef();
    return {{0, 0, 0}, {2 * d.halfWidth, 2 * d.halfHeight, 0}};
}

int32_t movie::GetClipIdByName(std::string_view name) const { return library ? library->getIndexByName(name) : -1; }

const std::string& movie::getCurrentClipName() const {
    static const std::string none;
    return library ? library->getNameByIndex(clipId) : none;
}

const platform::Mesh* movie::mesh() const { return renderer_ ? renderer_->mesh.get() : nullptr; }

void movie::update() {
    if (!isPlaying || !incrementAndUpdateMesh(false)) return;
    if (!delegateOnFrame) return;
    // Looked up after the step, since a finish callback may have changed the clip. Only the image
    // landed on is checked, and an event number of 0 or less sends nothing.
    const movieClip* clip = currentClip();
    if (!clip || currentImage < 0 || size_t(currentImage) >= clip->eventInts.size()) return;
    const int32_t event = clip->eventInts[size_t(currentImage)];
    if (event > 0) delegateOnFrame(*this, event, clipId);
}

}  // namespace game
