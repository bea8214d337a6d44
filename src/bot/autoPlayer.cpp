#include "bot/autoPlayer.hpp"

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

/// Something to stand on at course x, no higher than `maxTop`.
bool groundAt(course::sceneController& course, float x, float maxTop) {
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
bool wallAhead(course::sceneController& course, const player& p, float ahead) {
    float feet = p.pos.y - p.radius;
    for (auto t : kGround) {
        auto& pool = course.collection(t);
        for (int i = 0; i < pool.currentObjectsLength; ++i) {
            const course::bObject* o = pool.getCurrentObject(i);
            if (o->leftX > p.pos.x && o->leftX < p.pos.x + ahead && o->topY > feet + 0.1f && o->botY < p.pos.y)
                return true;
        }
    }
    return false;
}

/// Upright spikes starting in front of the ball within `ahead`, at its feet.
bool spikesAhead(course::sceneController& course, const player& p, float ahead) {
    float feet = p.pos.y - p.radius;
    auto& pool = course.collection(course::spikess);
    for (int i = 0; i < pool.currentObjectsLength; ++i) {
        const course::bObject* o = pool.getCurrentObject(i);
        if (o->rightX > p.pos.x && o->leftX < p.pos.x + ahead && o->botY < feet + 0.3f && o->topY > feet - 0.1f)
            return true;
    }
    return false;
}

/// A floating item a hop above the ball, coming up within `ahead`: worth a jump.
bool itemAhead(course::sceneController& course, const player& p, float ahead) {
    auto& pool = course.collection(course::items);
    for (int i = 0; i < pool.currentObjectsLength; ++i) {
        const course::bObject* o = pool.getCurrentObject(i);
        const float cx = 0.5f * (o->leftX + o->rightX), cy = 0.5f * (o->topY + o->botY);
        if (cx > p.pos.x && cx < p.pos.x + ahead && cy > p.pos.y + 0.2f && cy < p.pos.y + 0.9f) return true;
    }
    return false;
}

/// A monster coming up within `ahead` that reaches down to the ball's height:
/// jump, to pass over it or come down on it.
bool monsterAhead(course::sceneController& course, const player& p, float ahead) {
    auto& pool = course.collection(course::monsters);
    for (int i = 0; i < pool.currentObjectsLength; ++i) {
        const course::bObject* o = pool.getCurrentObject(i);
        if (o->rightX > p.pos.x && o->leftX < p.pos.x + ahead && o->botY < p.pos.y + 0.4f) return true;
    }
    return false;
}

bool wantsJump(course::sceneController& course, const player& p) {
    if (p.isDying || p.isDead) return false;
    float speed = p.speedEvaluated;
    if (p.onGround) {
        // Take off close to the edge, where the jump reaches furthest.
        float ahead = p.pos.x + p.radius + speed * 0.12f;
        return !groundAt(course, ahead, p.pos.y) || wallAhead(course, p, speed * 0.3f) ||
               spikesAhead(course, p, p.radius + speed * 0.15f) || itemAhead(course, p, speed * 0.4f) ||
               (!p.metalPower && monsterAhead(course, p, speed * 0.45f));
    }
    // In the air, past the top, with one jump left: jump again unless ground
    // is coming, or when a face rises in the way.
    if (p.vel.y < 0 && p.jumpCount < 2) {
        float landX = p.pos.x + speed * 0.3f;
        bool ground = groundAt(course, landX, p.pos.y) || groundAt(course, p.pos.x, p.pos.y);
        return !ground || wallAhead(course, p, speed * 0.25f);
    }
    return false;
}

}  // namespace

autoPlayer::~autoPlayer() { platform::App::instance().setInputHook(nullptr); }

void autoPlayer::awake() {
    // Outside the main scene there is nothing to play; the hook then adds nothing.
    player_ = scene().find<player>();
    course_ = scene().find<course::sceneController>();
    platform::App::instance().setInputHook([this](int64_t, platform::FrameEvents& events) { play(events); });
}

void autoPlayer::play(platform::FrameEvents& events) {
    if (!player_ || !course_) return;
    if (holdLeft_ > 0) {
        --holdLeft_;
    } else if (!down_ && releasedSinceJump_ && wantsJump(*course_, *player_)) {
        holdLeft_ = kHoldFrames;
        releasedSinceJump_ = false;
    } else {
        releasedSinceJump_ = true;
    }
    const bool down = holdLeft_ > 0;
    if (down == down_) return;
    down_ = down;
    // Lower middle of the screen: inside the jump area.
    platform::Vec2 at{platform::Screen::width() * 0.5f, platform::Screen::height() * 0.25f};
    events.pointers.push_back({kPointer, at, down ? platform::TouchPhase::Began : platform::TouchPhase::Ended});
}

}  // namespace game
