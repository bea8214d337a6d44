// The bot's two skills in the real main scene, headless: the expert presses at
// the same frame every time, the novice (a stand-in for a new player) around
// it, early and late, by its seeded timing error.
#include <algorithm>
#include <string>
#include <vector>

#include "bot/autoPlayer.hpp"
#include "platform/App.hpp"
#include "platform/Input.hpp"
#include "support/StagedGame.hpp"

namespace {

using platform::App;

class BotSkill : public testsupport::StagedGame {
protected:
    /// Frame of the bot's first press on a floor with one spike patch ahead; -1 when it never presses.
    int64_t firstPress(game::botSkill skill, uint64_t seed) {
        moreOptions = [&](platform::AppOptions& opt) {
            opt.autoplay = true;
            opt.autoplayMode = skill == game::botSkill::novice ? "novice" : "expert";
            opt.seed = seed;
        };
        startGame(testsupport::stagedLevels("block_-1.6_0.4_0 block_0_0.4_2 block_6.4_0.4_2 spikes_8_0.43_0.5_0 "));
        auto* bot = App::instance().scene()->find<game::autoPlayer>();
        EXPECT_NE(bot, nullptr);
        if (!bot) return -1;
        EXPECT_EQ(bot->skill(), skill);
        int64_t pressed = -1;
        App::instance().setInputHook([&](int64_t frame, platform::FrameEvents& ev) {
            const size_t before = ev.pointers.size();
            bot->play(ev);
            for (size_t i = before; i < ev.pointers.size(); ++i)
                if (pressed < 0 && ev.pointers[i].phase == platform::TouchPhase::Began) pressed = frame;
        });
        for (int f = 0; f < 600 && pressed < 0; ++f) App::instance().runFrames(1);
        return pressed;
    }
};

TEST_F(BotSkill, TheNovicePressesAroundTheExpertsMomentByItsSeededError) {
    const int64_t expert = firstPress(game::botSkill::expert, 1);
    ASSERT_GE(expert, 0);
    EXPECT_EQ(firstPress(game::botSkill::expert, 2), expert);  // the expert has no error

    std::vector<int64_t> novice;
    for (uint64_t seed = 1; seed <= 8; ++seed) novice.push_back(firstPress(game::botSkill::novice, seed));
    EXPECT_EQ(firstPress(game::botSkill::novice, 3), novice[2]);  // the same seed misses the same way
    int early = 0, late = 0;
    for (int64_t f : novice) {
        ASSERT_GE(f, 0);
        EXPECT_LE(std::abs(f - expert), 16) << "more than three spreads (240 ms) off";
        early += f < expert;
        late += f > expert;
    }
    EXPECT_GT(early, 0);
    EXPECT_GT(late, 0);
}

}  // namespace
