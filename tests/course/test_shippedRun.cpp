// A long run over the shipped level file with a stand-in player speeding up:
// the course keeps laying pieces end to end with the lead gap, never runs out
// of pending slots, and its pools stay consistent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "course/sceneController.hpp"
#include "courseStandIns.hpp"
#include "platform/Build.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Resources.hpp"
#include "platform/Trace.hpp"

using namespace course;

// Works in two stages: the first drives the course frame by frame and notes its front and speed,
// the second reads the trace and checks each laid piece against those notes.
TEST(ShippedRun, PiecesFollowEachOtherWithTheLeadGap) {
    platform::Build::setDev(false);
    // Seeded before the course draws anything, so the same pieces come up in each run.
    platform::Random::seed(11);
    platform::Scene scene{"run"};
    auto* player = &scene.createObject("player").addComponent<coursetest::standInPlayer>();
    auto* cam = &scene.createObject("camera").addComponent<coursetest::standInCamera>();
    auto* course = &scene.createObject("course").addComponent<sceneController>();
    for (int t = 0; t < collectionTypeCount; ++t) coursetest::addPoolObjects(scene, static_cast<collectionType>(t), 16);
    scene.awakeAll();
    auto text = platform::readFile(std::string(BALL_SOURCE_DIR) + "/assets/levels/puzzles.txt");
    ASSERT_TRUE(text);
    course->useLevelText(*text, "puzzles.txt");
    course->createCollections();
    // A course whose level failed to load stays idle, so the run would have nothing to measure.
    ASSERT_TRUE(course->loadError().empty()) << course->loadError();
    course->startLevel();
    course->unPause();

    // The process id in the name keeps test processes running at the same time from writing to one
    // file.
    const std::string file = ::testing::TempDir() + "shipped_run_" + std::to_string(::getpid()) + ".jsonl";
    ASSERT_TRUE(platform::Trace::open(file));
    platform::Log::beginCapture();
    float x = 0;
    const int frames = 6000;
    std::vector<float> frontBefore(frames), speedAt(frames);
    for (int f = 0; f < frames; ++f) {
        const float speed = 2.3f + 6.7f * static_cast<float>(f) / frames;
        player->speedEvaluated = speed;
        // The target climbs from 2.3 to just under 4.3. It passes 2.8 at frame 1500 and 3.8 at
        // frame 4500, so the run visits the three speed buckets in turn.
        player->speedTargetEvaluated = 2.3f + 2.0f * static_cast<float>(f) / frames;
        x += speed / 60;
        cam->leftX = x - 4;
        cam->rightX = x + 4;
        // Noted before UpdatePublic, which moves the front when it lays a piece; the gap is
        // measured from where the front was.
        frontBefore[f] = course->currentRightPoint;
        speedAt[f] = speed;
        course->UpdatePublic();
        platform::Trace::endFrame(f, "run");
        // An object lost or listed twice by a pass would break this sum in the very frame where it
        // happens.
        for (auto& pool : course->collectionsArray)
            ASSERT_EQ(pool.currentObjectsLength + pool.invisibleObjectsLength + pool.waitingObjectsLength,
                      pool.allObjectsLength);
    }
    platform::Log::endCapture();
    platform::Trace::close();
    EXPECT_FALSE(platform::Log::capturedContains("Ran out of"));  // pending slots and pool objects

    std::ifstream in(file);
    int laid = 0, frame = 0;
    std::set<int> buckets;
    // The trace has one line per frame, so the line count doubles as the index into frontBefore
    // and speedAt.
    for (std::string line; std::getline(in, line); ++frame) {
        const auto row = nlohmann::json::parse(line);
        int piecesThisFrame = 0;
        for (const auto& e : row["events"]) {
            if (e["type"] != "piece") continue;
            ++piecesThisFrame;
            ++laid;
            buckets.insert(e["bucket"].get<int>());
            const float gap = e["x"].get<float>() - frontBefore[frame];
            if (laid == 1) {
                EXPECT_EQ(e["bucket"], 7);
                EXPECT_FLOAT_EQ(gap, 0);
            } else {
                // The gap is half a second of travel at that frame's speed, for example 4 units at
                // speed 8. The opening piece is the exception and starts right at the front.
                EXPECT_NEAR(gap, speedAt[frame] * 0.5f, 1e-3f) << "frame " << frame;
            }
        }
        EXPECT_LE(piecesThisFrame, 1);
    }
    std::remove(file.c_str());
    // A missing or extra line would shift the frame index and pair pieces with the wrong speed.
    EXPECT_EQ(frame, frames);
    EXPECT_GT(laid, 20);
    // Bucket 7 supplies the opening piece; the other three are those chosen by target speed.
    EXPECT_EQ(buckets, (std::set<int>{7, 0, 1, 2}));
    // Ahead of the camera at all times.
    EXPECT_GE(course->currentRightPoint, cam->rightX);
}
