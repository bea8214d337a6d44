#pragma once
// The picture frame hung in front of the game camera over the screen edges,
// with a soft shadow band inside it and a darkening overlay that fades in for
// eight seconds when the ball is hit by a monsterF.
//
// Layout: every quad is cut from a 2048 × 1536 picture stretched over the whole
// screen, so the frame covers the same share of the view at any aspect.
#include <array>
#include <memory>
#include <string>

#include "course/courseLinks.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {
class Camera;
class GameObject;
class Mesh;
class Material;
}  // namespace platform

namespace game {

class foreground : public platform::Component {
public:
    static constexpr float kDarkSeconds = 8;
    static constexpr float kFadeInStep = 0.016f;
    static constexpr float kFadeOutStep = 0.008f;
    /// Atlases and images holding the frame picture and the darkening picture.
    static constexpr const char* kFrameAtlas = "scenery_frame";
    static constexpr const char* kFrameImage = "frame";
    static constexpr const char* kDarkAtlas = "scenery_dark";
    static constexpr const char* kDarkImage = "darkness";

    ~foreground() override;
    /// The cached instance, else the live one (cached); logs an error when there is none.
    static foreground* getInstance();
    /// The same without the error line, for callers that run in scenes without scenery.
    static foreground* instanceIfAny();

    /// The frame, the shadow band (built at creation; the instructions screen
    /// shows a copy of it) and the darkening overlay.
    std::shared_ptr<platform::Mesh> mesh, shadowMesh, shadowMesh2;
    /// The opaque outer border of the frame, drawn without blending by its own child.
    std::shared_ptr<platform::Mesh> frameCoreMesh;
    platform::GameObject* frameCore = nullptr;
    platform::GameObject* shadow = nullptr;        ///< child drawing the shadow band
    platform::GameObject* shadow2 = nullptr;       ///< child drawing the darkening overlay
    course::courseCamera* cameraFollow = nullptr;  ///< the game camera's view
    /// Handed by the scene: the darkening dims the music only while this camera shows.
    platform::Camera* gameCamera = nullptr;
    float ratio = 1;
    std::array<platform::Vec3, 16> shadowVertices{};
    float pictureHeight = 1536;
    float pictureWidth = 2048;
    /// First picture column of the frame's right band (the leaves reach in to here).
    static constexpr float kRightBandColumn = 1910;
    /// The frame's opaque border, in picture columns and rows: every texel outside
    /// [left, right) × [top, bottom) is opaque, a few texels' margin included
    /// so that filtering at either texture scale reads only opaque ones.
    struct Cover {
        float left, top, right, bottom;
    };
    static constexpr Cover kCover{78, 78, 1962, 1397};
    /// The margin, in picture pixels, kept inside the opaque texels on every side.
    static constexpr float kCoverMargin = 6;
    float darkTimer = -1;      ///< seconds of darkness left; −1 = off
    float darkTimerFade = -1;  ///< 0 to 1
    float oldDarkValue = 0, darkValue = 0;

    /// Builds the three meshes, turns the darkness off and shares the shadow band.
    void Initialize();
    void setDarkness(bool offOn);
    void startLevel();
    static float smoothValue(float t);
    void loadShadow2();
    void unloadShadow2();
    void update() override;

protected:
    void awake() override;

private:
    platform::Material* shadow2Material() const;
    /// Tells the frame's camera that the opaque border hides what is drawn before it.
    void coverEdges();
    void setBlend(float value);
    static void show(platform::GameObject* obj, bool on);

    static inline foreground* _instance = nullptr;
};

}  // namespace game
