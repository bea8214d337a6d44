#pragma once
// A short-lived picture from the pool awards: a coin where the player defeats a
// monster, a heart where it collects a heart. It plays its looping clip, rises
// and falls back on a fixed arc while it fades out, drifts along with half of
// the camera's movement, and returns itself to the pool when its time is up.
// Its age alone ends it: the camera tests never remove an award.
#include <array>
#include <cstdint>
#include <string_view>

#include "course/bObject.hpp"
#include "platform/AnimationCurve.hpp"
#include "platform/Math.hpp"

namespace course {
class sceneController;
}

namespace game {

class movie;

inline constexpr std::string_view awardLibraryName = "awards";

enum class awardType : int32_t { coin = 0, heart = 1 };
inline constexpr int awardTypeCount = 2;
inline constexpr std::array<std::string_view, awardTypeCount> awardTypeNames{"coin", "heart"};

class award : public course::bObject {
public:
    /// Age added per frame step (fixed, 60 steps a second).
    static constexpr float timeStep = 0.016f;
    /// Share of the camera's movement the award follows.
    static constexpr float cameraDrift = 0.5f;

    movie* sprite = nullptr;
    /// Alpha over age; the scene may supply it (with its lifetime), else the
    /// built-in fade is used.
    platform::AnimationCurve transparencyCurve;
    /// Height above the start over age.
    platform::AnimationCurve yCurve;
    /// Lifetime: the time of the transparency curve's last key.
    float lastTransparencyTime = 0;
    float time = 0;
    course::sceneController* sceneController = nullptr;
    platform::Vec2 startPos{0, 0};
    /// Clip ids of "award_coin" and "award_heart" in the sprite's library.
    static inline std::array<int32_t, awardTypeCount> clips{};

    void enable(const course::abstractPart& inPart, platform::Vec2 inOffset) override;
    void show() override;
    void disable() override;
    bool isOutOfCamera() const override { return false; }
    bool isBelowOrAboveCamera() const override { return false; }
    void update() override;
    void traceState(nlohmann::json& out) const override;

protected:
    void awake() override;
};

}  // namespace game
