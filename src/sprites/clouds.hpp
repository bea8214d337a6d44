#pragma once
// A layer of four cloud quads at random depths and heights, laid out to the
// right of the view and re-placed on the right once they leave it on the left.
// One kind serves two layers, picked in the scene: clouds (high and low in
// turn) and top clouds (above the copter's sky, shown during flights).
#include <array>
#include <memory>
#include <string>

#include "course/courseLinks.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "sprites/packerSpriteDef.hpp"

namespace platform {
class Mesh;
}

namespace game {

class clouds : public platform::Component, public course::courseScenery {
public:
    static constexpr int kMaxClouds = 4;
    static constexpr int kCloudTextures = 5;

    const course::courseCamera* cameraFollow = nullptr;  ///< the game camera's view
    std::shared_ptr<platform::Mesh> mesh;
    int maxCloudsCount = kMaxClouds;
    std::array<platform::Vec3, kMaxClouds * 4> vertices{};
    std::array<platform::Vec2, kMaxClouds * 4> uv{};
    std::array<float, kMaxClouds> rightPoints{};  ///< right edge x per cloud
    bool firstBuildDone = false;
    std::array<packerSpriteDef, kCloudTextures> cloudDefinitions{};
    int numberOfCloudTextures = kCloudTextures;
    float mostRightCloud = 0;            ///< projected x of the last cloud placed
    float projectedAverageDistance = 0;  ///< projected spacing
    float rightEnd = 0;                  ///< projected right end of the last cloud placed
    bool isClouds = false, isTopClouds = false;
    const course::coursePlayer* player = nullptr;  ///< found at creation; its cannon flight moves the top clouds
    float lowestPossibleY = 0;
    int positionCounter = 0;  ///< alternates high and low clouds

    /// Atlas the cloud images come from (scene data; the flat layer may use its own pictures).
    std::string atlasName = "blocks_json";
    static constexpr int kPixelsPerUnit = 160;
    /// Clouds draw at this share of the size their pixels would have at the course plane.
    static constexpr float kCloudScale = 0.75f;

    ~clouds() override;
    /// The top-cloud layer of the scene (registered at its creation), or nullptr.
    static clouds* topClouds() { return _topClouds; }

    /// Run start: rebuild on the next late step; the top clouds hide.
    void startLevel() override;
    /// Shows or hides the layer (component and renderer).
    void setState(bool onOff);
    /// Places cloud cloudIndex at projectedX (moved right of the view when
    /// needed); returns the projected x used.
    float randomlyPlaceCloud(int cloudIndex, float projectedX);
    void lateUpdate() override;

protected:
    void awake() override;
    void start() override;

private:
    void uploadCorners();
    static inline clouds* _topClouds = nullptr;
};

}  // namespace game
