#pragma once
// Runs of the real main scene, headless, with monsters on a long staged floor.
#include <gtest/gtest.h>

#include <string>

#include "course/collectionType.hpp"
#include "course/objectCollection.hpp"
#include "course/sceneController.hpp"
#include "objects/monster.hpp"
#include "platform/App.hpp"
#include "platform/NullAudio.hpp"
#include "player/player.hpp"
#include "support/StagedGame.hpp"

namespace monstertest {

/// A 40-long start piece of floor (top at 0.45, the ball rolls at y 0.6)
/// holding `startParts`, then short pieces whose floors overlap the gaps.
/// Monsters other than the flyer are first placed from x 20 on.
inline std::string longFloor(const std::string& startParts) {
    std::string text = "start_0:0:0:40:0:7:";
    for (int i = 0; i < 7; ++i) text += "block_" + std::to_string(i * 6.4) + "_0.4_2 ";
    text += startParts + "\n";
    for (int bucket : {0, 1, 2, 9, 10})
        text += "floor_" + std::to_string(bucket) + ":0:0:4:0:" + std::to_string(bucket) + ":block_0_0.4_2 \n";
    return text;
}

inline int playsOf(const std::string& name, int file = -1) {
    int n = 0;
    for (const auto& play : platform::nullAudio()->plays()) n += play.name == name && (file < 0 || play.file == file);
    return n;
}

class MonsterRun : public testsupport::StagedGame {
protected:
    void start(const std::string& parts) {
        platform::nullAudio()->clearPlays();
        startGame(longFloor(parts));
        ASSERT_NE(p, nullptr);
        platform::App::instance().runFrames(1);
        ASSERT_NE(p->sceneController, nullptr);
    }

    course::objectCollection& monsters() { return p->sceneController->collection(course::monsters); }

    /// Runs until a monster is live (in view); null when none comes within maxFrames.
    game::monster* waitForMonster(int maxFrames = 1500) {
        for (int f = 0; f < maxFrames && monsters().currentObjectsLength == 0; ++f) frames(1);
        if (monsters().currentObjectsLength == 0) return nullptr;
        return dynamic_cast<game::monster*>(monsters().getCurrentObject(0));
    }

    void frames(int n) { platform::App::instance().runFrames(n); }

    /// Puts the ball where a step from `from` to `to` has just taken it.
    void moveBall(platform::Vec2 from, platform::Vec2 to) {
        p->motion.lastPos = from;
        p->motion.pos = to;
        p->motion.moved = to - from;
    }
};

}  // namespace monstertest
