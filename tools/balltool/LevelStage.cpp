#include "LevelStage.hpp"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bot/autoPlayer.hpp"
#include "course/sceneController.hpp"
#include "platform/App.hpp"
#include "platform/Backend.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/Resources.hpp"
#include "platform/Texture.hpp"
#include "player/cameraFollow.hpp"
#include "player/player.hpp"
#include "scene/Scenes.hpp"

namespace balltool {

namespace {
constexpr int kScriptFinger = 9;
constexpr int kBotFinger = 7;  // the finger id the bot presses with

/// The raw speed value whose evaluation on `curve` is `evaluated` (the curve rises).
float rawFor(const platform::AnimationCurve& curve, float evaluated) {
    float lo = 0, hi = 60;
    for (int i = 0; i < 60; ++i) {
        float mid = 0.5f * (lo + hi);
        (curve.evaluate(mid) < evaluated ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}
}  // namespace

LevelStage::LevelStage() = default;

LevelStage::~LevelStage() {
    auto& app = platform::App::instance();
    app.setInputHook(nullptr);
    if (!levelFile_.empty()) std::filesystem::remove(levelFile_);
}

bool LevelStage::start(const std::string& levelText, bool placeEveryPart, uint64_t seed, std::string& error) {
    platform::Log::setQuiet(true);
    platform::Prefs::resetInMemory();
    levelFile_ = (std::filesystem::temp_directory_path() /
                  ("ball_levels_" + std::to_string(::getpid()) + "_" + std::to_string(seed) + ".txt"))
                     .string();
    std::ofstream(levelFile_) << levelText;

    auto& app = platform::App::instance();
    app.reset();
    game::player::start_pos = {0, 0};
    auto& opt = app.mutableOptions();
    opt.headless = true;
    opt.start = "game";
    opt.levels = levelFile_;
    opt.seed = seed;
    opt.seedSet = true;
    opt.assetsDir = platform::Resources::assetDir().string();
    opt.autoplay = true;  // the scene gets its bot; we decide below when it may press
    opt.autoplayMode = novice_ ? "novice" : "expert";
    platform::Random::seed(seed);
    scene::registerScenes(app);
    app.loadSceneNow("ball");
    // The bot hooks itself into the input at creation; our hook takes over and asks it.
    bot_ = app.scene() ? app.scene()->find<game::autoPlayer>() : nullptr;
    app.setInputHook([this](int64_t frame, platform::FrameEvents& ev) { input(frame, ev); });
    p_ = game::player::getInstance();
    // The first step sets the run up: the player finds the course, which reads
    // the level file and lays the first piece.
    if (p_) app.runFrames(1);
    std::filesystem::remove(levelFile_);
    levelFile_.clear();
    course_ = p_ ? p_->sceneController : nullptr;
    if (!p_ || !course_) {
        error = "the main scene has no player or course";
        return false;
    }
    if (!course_->loadError().empty()) {
        error = course_->loadError();
        return false;
    }
    course_->isDebugBuild = placeEveryPart;
    dropPixels();
    malloc_trim(0);
    readState();
    return true;
}

void LevelStage::dropPixels() {
    // Nothing is drawn headless: the atlases' pixels only make every snapshot
    // copy of this process slower.
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(platform::Resources::assetDir() / "textures", ec)) {
        if (f.path().extension() != ".png") continue;
        auto t = platform::Resources::texture(f.path().stem().string());
        std::vector<uint8_t>().swap(t->rgba);
    }
}

void LevelStage::holdSpeed(float speed) {
    heldSpeed_ = speed;
    if (p_ && speed > 0) heldRaw_ = rawFor(p_->activeSpeedCurve(), speed);
}

namespace {
constexpr float kFarAway = 1e9f;  // a course front the view never reaches
}

void LevelStage::takeOverLaying() {
    if (course_->currentRightPoint < kFarAway) front_ = course_->currentRightPoint;
    course_->currentRightPoint = kFarAway;
}

bool LevelStage::courseLays() const { return course_->currentRightPoint < kFarAway; }

float LevelStage::lay(course::piece& p, float left) {
    // The course's own front stays far ahead so it never lays a piece of its own.
    front_ = course_->pieceToPlaceHolders(p, left, course_->stretchFor(p));
    course_->currentRightPoint = kFarAway;
    return front_;
}

void LevelStage::grant(course::collectType type) { p_->collectItem(type); }

void LevelStage::setFinger(Finger f) {
    // A finger still down is lifted in the next step, so the new presser starts clean.
    if (f != finger_ && fingerDown_) liftNext_ = true;
    finger_ = f;
    scriptDown_ = false;
}

course::sceneController& LevelStage::course() { return *course_; }
game::player& LevelStage::ball() { return *p_; }

void LevelStage::input(int64_t frame, platform::FrameEvents& ev) {
    if (!p_) return;
    if (heldSpeed_ > 0) {
        p_->motion.speed = heldRaw_;
        p_->motion.speedTarget = heldRaw_;
    }
    const platform::Vec2 at{platform::Screen::width() * 0.5f, platform::Screen::height() * 0.25f};
    auto touch = [&](int id, bool down) {
        ev.pointers.push_back({id, at, down ? platform::TouchPhase::Began : platform::TouchPhase::Ended});
    };
    if (liftNext_) {
        liftNext_ = false;
        touch(fingerId_, false);
        fingerDown_ = false;
        if (!presses_.empty() && presses_.back().release < 0) presses_.back().release = frame;
        return;
    }
    bool want = false;
    if (finger_ == Finger::bot) {
        // The bot adds its own touches; we only note when its finger goes down and up.
        const size_t before = ev.pointers.size();
        if (bot_) bot_->play(ev);
        want = fingerDown_;
        for (size_t i = before; i < ev.pointers.size(); ++i) {
            if (ev.pointers[i].fingerId != kBotFinger) continue;
            want = ev.pointers[i].phase == platform::TouchPhase::Began;
        }
        if (want != fingerDown_) {
            if (want) {
                presses_.push_back({frame, !stoodSincePress_ && !p_->motion.onGround, -1, p_->motion.pos.x,
                                    p_->status != course::playerStatus::normal});
                stoodSincePress_ = false;
            } else if (!presses_.empty()) {
                presses_.back().release = frame;
            }
            fingerDown_ = want;
            fingerId_ = kBotFinger;
        }
        return;
    }
    want = finger_ == Finger::script && scriptDown_;
    if (want == fingerDown_) return;
    if (want) {
        touch(kScriptFinger, true);
        fingerId_ = kScriptFinger;
    } else {
        touch(fingerId_, false);
    }
    fingerDown_ = want;
}

const BallState& LevelStage::step() {
    platform::App::instance().runFrames(1);
    readState();
    if (state_.onGround) stoodSincePress_ = true;
    return state_;
}

void LevelStage::readState() {
    state_.frame = platform::App::instance().frame();
    state_.x = p_->motion.pos.x;
    state_.y = p_->motion.pos.y;
    state_.vy = p_->motion.vel.y;
    state_.speed = p_->speedEvaluated;
    state_.onGround = p_->motion.onGround;
    state_.dying = p_->dying.isDying || p_->dying.isDead;
    state_.health = p_->health;
    state_.jumpCount = p_->jump.jumpCount;
    state_.inCannon = p_->cannonRide.cannonTimer >= 0 || p_->cannonShootMode;
    state_.powered = p_->status != course::playerStatus::normal;
    state_.rightX = p_->cameraFollow ? p_->cameraFollow->rightX : state_.x;
}

}  // namespace balltool
