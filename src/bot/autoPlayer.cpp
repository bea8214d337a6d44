#include "bot/autoPlayer.hpp"

#include <algorithm>
#include <limits>

#include "course/baseBlock.hpp"
#include "course/sceneController.hpp"
#include "platform/App.hpp"
#include "platform/Backend.hpp"
#include "platform/Input.hpp"
#include "platform/Scene.hpp"
#include "player/player.hpp"

namespace game {

namespace {

constexpr course::collectionType kGround[] = {course::blocks_A, course::blocks_B, course::blocks_C, course::airBlocks,
                                              course::airCubes};
constexpr int kHoldFrames = 18;  // a long press; tried 14 to 26 on the shipped pieces, 18 dies least
constexpr int kPointer = 7;      // finger id of the bot

// The novice: sees an obstacle only after it has been in view for its reaction time, misses
// the right moment by a normally spread error of this many seconds (cut at three
// times that), and now and then taps a second time late in a jump it did not need it for.
constexpr float kNoviceTimingError = 0.08f;
constexpr float kNoviceLateTapChance = 0.2f;
constexpr int kNoviceLateTapFrom = 21, kNoviceLateTapTo = 36;  // frames after the press: 350 to 600 ms

/// What the bot can see and how well it times: course x up to which it has
/// noticed things, and how much earlier (s, negative: later) than the right moment it presses.
struct sight {
    float seenUpTo = std::numeric_limits<float>::max();
    float early = 0;
};

/// Something to stand on at course x, no higher than `maxTop` (where the bot
/// has not looked yet it takes the floor to go on).
bool groundAt(course::sceneController& course, float x, float maxTop, const sight& eye) {
    if (x > eye.seenUpTo) return true;
    for (auto t : kGround) {
        auto& pool = course.collection(t);
        for (int i = 0; i < pool.currentObjectsLength; ++i) {
            const course::bObject* o = pool.getCurrentObject(i);
            if (o->leftX <= x && x <= o->rightX && o->topY <= maxTop && o->topY > maxTop - 1.5f) return true;
        }
    }
    return false;
}

/// A block face rising in front of the ball within `ahead`.
bool wallAhead(course::sceneController& course, const player& p, float ahead, const sight& eye) {
    float feet = p.motion.pos.y - p.radius;
    ahead = std::min(ahead, eye.seenUpTo - p.motion.pos.x);
    for (auto t : kGround) {
        auto& pool = course.collection(t);
        for (int i = 0; i < pool.currentObjectsLength; ++i) {
            const course::bObject* o = pool.getCurrentObject(i);
            if (o->leftX > p.motion.pos.x && o->leftX < p.motion.pos.x + ahead && o->topY > feet + 0.1f &&
                o->botY < p.motion.pos.y)
                return true;
        }
    }
    return false;
}

/// Upright spikes starting in front of the ball within `ahead`, at its feet.
bool spikesAhead(course::sceneController& course, const player& p, float ahead, const sight& eye) {
    float feet = p.motion.pos.y - p.radius;
    ahead = std::min(ahead, eye.seenUpTo - p.motion.pos.x);
    auto& pool = course.collection(course::spikess);
    for (int i = 0; i < pool.currentObjectsLength; ++i) {
        const course::bObject* o = pool.getCurrentObject(i);
        if (o->rightX > p.motion.pos.x && o->leftX < p.motion.pos.x + ahead && o->botY < feet + 0.3f &&
            o->topY > feet - 0.1f)
            return true;
    }
    return false;
}

/// A floating item a hop above the ball, coming up within `ahead`: worth a jump.
bool itemAhead(course::sceneController& course, const player& p, float ahead, const sight& eye) {
    ahead = std::min(ahead, eye.seenUpTo - p.motion.pos.x);
    auto& pool = course.collection(course::items);
    for (int i = 0; i < pool.currentObjectsLength; ++i) {
        const course::bObject* o = pool.getCurrentObject(i);
        const float cx = 0.5f * (o->leftX + o->rightX), cy = 0.5f * (o->topY + o->botY);
        if (cx > p.motion.pos.x && cx < p.motion.pos.x + ahead && cy > p.motion.pos.y + 0.2f &&
            cy < p.motion.pos.y + 0.9f)
            return true;
    }
    return false;
}

/// A monster coming up within `ahead` that reaches down to the ball's height:
/// jump, to pass over it or come down on it.
bool monsterAhead(course::sceneController& course, const player& p, float ahead, const sight& eye) {
    ahead = std::min(ahead, eye.seenUpTo - p.motion.pos.x);
    auto& pool = course.collection(course::monsters);
    for (int i = 0; i < pool.currentObjectsLength; ++i) {
        const course::bObject* o = pool.getCurrentObject(i);
        if (o->rightX > p.motion.pos.x && o->leftX < p.motion.pos.x + ahead && o->botY < p.motion.pos.y + 0.4f)
            return true;
    }
    return false;
}

bool wantsJump(course::sceneController& course, const player& p, const sight& eye) {
    if (p.dying.isDying || p.dying.isDead) return false;
    float speed = p.speedEvaluated;
    // Pressing early is looking further ahead by the way the ball goes meanwhile.
    const float lead = speed * eye.early;
    if (p.motion.onGround) {
        // Take off close to the edge, where the jump reaches furthest.
        float ahead = p.motion.pos.x + p.radius + speed * 0.12f + lead;
        return !groundAt(course, ahead, p.motion.pos.y, eye) || wallAhead(course, p, speed * 0.3f + lead, eye) ||
               spikesAhead(course, p, p.radius + speed * 0.15f + lead, eye) ||
               itemAhead(course, p, speed * 0.4f + lead, eye) ||
               (!p.powerUp.metalPower && monsterAhead(course, p, speed * 0.45f + lead, eye));
    }
    // In the air, past the top, with one jump left: jump again unless ground
    // is coming, or when a face rises in the way.
    if (p.motion.vel.y < 0 && p.jump.jumpCount < 2) {
        float landX = p.motion.pos.x + speed * 0.3f + lead;
        bool ground =
            groundAt(course, landX, p.motion.pos.y, eye) || groundAt(course, p.motion.pos.x, p.motion.pos.y, eye);
        return !ground || wallAhead(course, p, speed * 0.25f + lead, eye);
    }
    return false;
}

}  // namespace

autoPlayer::~autoPlayer() { platform::App::instance().setInputHook(nullptr); }

void autoPlayer::awake() {
    // Outside the main scene there is nothing to play; the hook then adds nothing.
    player_ = scene().find<player>();
    course_ = scene().find<course::sceneController>();
    const auto& options = platform::App::instance().options();
    setSkill(options.autoplayMode == "novice" ? botSkill::novice : botSkill::expert, options.seed);
    platform::App::instance().setInputHook([this](int64_t, platform::FrameEvents& events) { play(events); });
}

void autoPlayer::setSkill(botSkill skill, uint64_t seed) {
    skill_ = skill;
    random_.seed(seed);
    viewEnds_.fill(-std::numeric_limits<float>::max());
    early_ = skill == botSkill::novice ? drawMiss() : 0;
    lateTapIn_ = -1;
}

float autoPlayer::drawMiss() {
    return std::clamp(std::normal_distribution<float>(0, kNoviceTimingError)(random_), -3 * kNoviceTimingError,
                      3 * kNoviceTimingError);
}

void autoPlayer::play(platform::FrameEvents& events) {
    if (!player_ || !course_) return;
    sight eye;
    if (skill_ == botSkill::novice) {
        // What has been in view for the reaction time: the view's right edge that long ago.
        const float rightNow = course_->cameraFollow ? course_->cameraFollow->rightX : player_->motion.pos.x;
        eye.seenUpTo = viewEnds_[size_t(viewIndex_)];
        viewEnds_[size_t(viewIndex_)] = rightNow;
        viewIndex_ = (viewIndex_ + 1) % int(viewEnds_.size());
        eye.early = early_;
    }
    bool press = false;
    if (holdLeft_ > 0) {
        --holdLeft_;
    } else if (!down_ && releasedSinceJump_ && (wantsJump(*course_, *player_, eye) || lateTapDue())) {
        press = true;
    } else {
        releasedSinceJump_ = true;
    }
    if (press) {
        holdLeft_ = kHoldFrames;
        releasedSinceJump_ = false;
        if (skill_ == botSkill::novice) {
            // A new miss for the next press; after a press from the ground, maybe a needless late second tap.
            early_ = drawMiss();
            const bool fromGround = player_->motion.onGround;
            lateTapIn_ = -1;
            if (fromGround && std::uniform_real_distribution<float>(0, 1)(random_) < kNoviceLateTapChance)
                lateTapIn_ = std::uniform_int_distribution<int>(kNoviceLateTapFrom, kNoviceLateTapTo)(random_);
        }
    }
    if (lateTapIn_ >= 0) --lateTapIn_;
    const bool down = holdLeft_ > 0;
    if (down == down_) return;
    down_ = down;
    // Lower middle of the screen: inside the jump area.
    platform::Vec2 at{platform::Screen::width() * 0.5f, platform::Screen::height() * 0.25f};
    events.pointers.push_back({kPointer, at, down ? platform::TouchPhase::Began : platform::TouchPhase::Ended});
}

bool autoPlayer::lateTapDue() const {
    return skill_ == botSkill::novice && lateTapIn_ == 0 && !player_->motion.onGround && player_->jump.jumpCount < 2;
}

}  // namespace game
