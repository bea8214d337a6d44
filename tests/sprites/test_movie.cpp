/*
 * Drives a movie through a real scene at 60 steps per second and checks its play head, its
 * callbacks and the quad it lays into its mesh. The fixture registers an atlas in memory, fills
 * one library with five clips and hands out movies whose delegates report to a shared recorder.
 * Play takes the first frame step itself, so the expected play heads start one step in. Later
 * tests cover pausing, tint, scale, bad clip ids and missing images, and one paints the scene to
 * see what reaches the device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atlasFixture.hpp"
#include "platform/Camera.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/RenderBatcher.hpp"
#include "platform/Scene.hpp"
#include "platform/ScenePainter.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"

using game::movie;
using game::movieClip;
using game::movieLibrary;
using game::playMode;

namespace {

// What the renderer hands to the device for one frame.
struct captureSink : platform::BatchSink {
    // The spans are views into the renderer's data, so their contents are copied. Repeated calls
    // append, so each painted frame needs a fresh sink.
    std::vector<platform::BatchVertex> vertices;
    std::vector<platform::Batch> batches;
    void drawBatches(std::span<const platform::BatchVertex> v, std::span<const uint16_t>,
                     std::span<const platform::Batch> b) override {
        vertices.insert(vertices.end(), v.begin(), v.end());
        batches.insert(batches.end(), b.begin(), b.end());
    }
};

// Receives the movie's callbacks and can start a clip from inside the finish callback. The id is
// stored before that nested Play, so finishes stay in the order they happened even when the nested
// clip ends at once.
struct recorder {
    std::vector<int32_t> finishes;
    std::vector<int32_t> events;
    // A clip id to start on finish; -1 starts nothing.
    int32_t playOnFinish = -1;
    bool replaySame = false;

    void onFinish(movie& m, int32_t clipId) {
        finishes.push_back(clipId);
        if (playOnFinish >= 0) m.Play(playOnFinish, playMode::repeat);
        if (replaySame) m.Play(clipId, m.currentPlayMode);
    }
    // What arrives here is the eventInts entry of the shown frame, not the frame's index: three30
    // reports 7 for frame 1.
    void onFrame(movie& m, int32_t frame, int32_t clipId) { events.push_back(frame); }
};

movieClip clip(const char* name, const char* pattern, std::vector<int32_t> frames, int32_t fps,
               std::vector<int32_t> events = {}) {
    movieClip c;
    c.clipName = name;
    c.imageFileName = pattern;
    c.frames = std::move(frames);
    c.framesPerSeconds = fps;
    c.eventInts = std::move(events);
    return c;
}

class movieTest : public ::testing::Test {
protected:
    // These values are used as clip ids, which are indices into lib.clips, so their order must
    // match the list built in the constructor.
    enum clipIds { four30, four60, three30, single, broken };

    movieTest() {
        std::vector<fixture::image> images;
        // Each frame sits at its own texture column, so its uvs identify it.
        for (int k = 0; k < 4; ++k) images.push_back({.name = "a" + std::to_string(k), .x = 16 * k, .w = 16, .h = 32});
        for (int k = 0; k < 3; ++k)
            images.push_back({.name = "b" + std::to_string(k), .x = 64 + 16 * k, .y = 32, .w = 16, .h = 16});
        // The largest image of the atlas. It decides biggestRadius, which the creation test works
        // out from its 120 x 60 pixels.
        images.push_back({.name = "c0", .x = 0, .y = 64, .w = 120, .h = 60});
        fixture::addAtlas("movies", 256, 128, images);
        lib.jsonFile = "movies";
        lib.pixelsPerUnit = 100;
        // The # in a pattern is replaced by the frame number, so "a#" with frame 2 names a2.
        // "single" lists no frames and gets frame 0, which is c0; "broken" asks for zz0, which the
        // atlas does not hold.
        lib.clips = {clip("four30", "a#", {0, 1, 2, 3}, 30), clip("four60", "a#", {0, 1, 2, 3}, 60),
                     clip("three30", "b#", {0, 1, 2}, 30, {4, 7}), clip("single", "c#", {}, 30),
                     clip("broken", "zz#", {0}, 30)};
    }

    movie& makeMovie(const char* clipName = "four30", const char* objectName = "m") {
        auto& obj = scene.createObject(objectName);
        auto& m = obj.addComponent<movie>();
        m.library = &lib;
        m.clipName = clipName;
        m.delegateOnFinish = game::Del::bind<&recorder::onFinish>(&rec);
        m.delegateOnFrame = game::DelInt::bind<&recorder::onFrame>(&rec);
        // Library, clip name and delegates must be set before this call, because waking the movie
        // already looks up its clip and disables it if the name is unknown.
        scene.awakeAll();
        return m;
    }

    // One step moves the play head by framesPerSeconds / 60: 0.5 for the 30 fps clips and 1 for
    // four60.
    void step() { scene.step(1.0f / 60.0f); }

    // The quad shows exactly the definition of the frame the movie says it shows.
    void expectMeshShowsCurrentFrame(const movie& m) {
        // The expected corners come from the library by the movie's own clipId and currentImage,
        // so both must be valid here. Positions are multiplied by the movie's scale, uvs are not.
        const auto& def = lib.clips[size_t(m.clipId)].defs[size_t(m.currentImage)];
        const platform::Mesh* mesh = m.mesh();
        ASSERT_TRUE(mesh);
        ASSERT_EQ(mesh->uvs().size(), 4u);
        ASSERT_EQ(mesh->vertices().size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(mesh->uvs()[i], def.uvs[i]) << "corner " << i;
            EXPECT_EQ(mesh->vertices()[i], platform::Vec3(def.positions[i] * m.scale, 0)) << "corner " << i;
        }
    }

    // Members are built in this order and destroyed in reverse. The scope comes first so that it
    // clears old overrides before the constructor registers the atlas, and cleans up after the
    // scene is gone.
    fixture::scope s;
    platform::Scene scene{"test"};
    movieLibrary& lib = scene.createObject("library").addComponent<movieLibrary>();
    recorder rec;
};

TEST_F(movieTest, PlayHeadSequences) {
    struct row {
        const char* what;
        int32_t clip;
        playMode mode;
        bool fromEnd;
        // Play head and shown position right after the start call, then after each frame step.
        std::vector<float> heads;
        std::vector<int32_t> shown;
        int finishedAt;  // index into heads where the finish callback ran; -1 = never
    };
    // In the first row Play leaves the head at 0.5 and six steps bring it to 3.5, still showing
    // frame 3. The seventh would reach 4, past the last frame, so the clip finishes and the head
    // stays at 3.5. PlayFromEnd starts at frame 3 and takes its first step too: at full speed that
    // is 4, so it finishes inside the call, while at half speed it is 3.5 and the next step ends
    // it.
    const row rows[] = {
        {"once at half speed ends one step after reaching the last frame",
         four30,
         playMode::once,
         false,
         {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 3.5f, 3.5f},
         {0, 1, 1, 2, 2, 3, 3, 3, 3},
         7},
        {"once at full speed skips frame 0 and is held at the end",
         four60,
         playMode::once,
         false,
         {1, 2, 3, 3, 3},
         {1, 2, 3, 3, 3},
         3},
        {"onceRev starts one step before the last frame",
         four30,
         playMode::onceRev,
         false,
         {2.5f, 2, 1.5f, 1, 0.5f, 0, 0, 0},
         {2, 2, 1, 1, 0, 0, 0, 0},
         6},
        {"repeat wraps with a floating remainder",
         three30,
         playMode::repeat,
         false,
         {0.5f, 1, 1.5f, 2, 2.5f, 0, 0.5f, 1},
         {0, 1, 1, 2, 2, 0, 0, 1},
         -1},
        {"PlayFromEnd at full speed finishes inside the call", four60, playMode::once, true, {3, 3, 3}, {3, 3, 3}, 0},
        {"PlayFromEnd at half speed finishes on the next step",
         four30,
         playMode::once,
         true,
         {3.5f, 3.5f, 3.5f},
         {3, 3, 3},
         1},
        {"still shows the first frame and stops", four30, playMode::still, false, {0, 0, 0}, {0, 0, 0}, -1},
    };
    int n = 0;
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        rec.finishes.clear();
        movie& m = makeMovie("four30", ("m" + std::to_string(n++)).c_str());
        if (r.fromEnd)
            m.PlayFromEnd(r.clip);
        else
            m.Play(r.clip, r.mode);
        for (size_t i = 0; i < r.heads.size(); ++i) {
            SCOPED_TRACE("after " + std::to_string(i) + " frame steps");
            if (i > 0) step();
            EXPECT_FLOAT_EQ(m.currentImageFloat, r.heads[i]);
            EXPECT_EQ(m.currentImage, r.shown[i]);
            // From finishedAt on the count must stay at exactly one, so a callback that ran again
            // on a later step would fail here too.
            const size_t finishesNow = r.finishedAt >= 0 && int(i) >= r.finishedAt ? 1 : 0;
            ASSERT_EQ(rec.finishes.size(), finishesNow);
            expectMeshShowsCurrentFrame(m);
        }
        if (r.finishedAt >= 0) {
            EXPECT_EQ(rec.finishes[0], r.clip);
            EXPECT_FALSE(m.isPlaying);
        }
        // Rows share one scene and one recorder, so the movie is removed before the next row;
        // otherwise the steps there would drive it as well.
        m.gameObject().destroy();
        scene.purgeDestroyed();
    }
}

TEST_F(movieTest, FrameEventsFireOnlyWhenAStepChangesTheShownFrame) {
    movie& m = makeMovie("three30");
    m.Play(three30, playMode::repeat);  // shows frame 0 (event 4): not reported by Play
    EXPECT_TRUE(rec.events.empty());
    // Heads 1, 1.5, 2, 2.5, 0: frames 1 (7), 1, 2 (no event listed), 2, 0 (4).
    for (int i = 0; i < 5; ++i) step();
    // At half speed frame 1 stays up for two steps, yet 7 is recorded once, because the second of
    // them does not change the shown frame.
    EXPECT_EQ(rec.events, (std::vector<int32_t>{7, 4}));
}

TEST_F(movieTest, FinishCallbackMayStartAnotherClip) {
    movie& m = makeMovie();
    rec.playOnFinish = three30;
    m.Play(four60, playMode::once);  // 1, 2, 3, then finishes
    step();
    step();
    step();
    ASSERT_EQ(rec.finishes, std::vector<int32_t>{four60});
    EXPECT_EQ(m.clipId, three30);
    EXPECT_EQ(m.clipName, "three30");
    EXPECT_EQ(m.currentImage, 0);
    EXPECT_TRUE(m.isPlaying);
    expectMeshShowsCurrentFrame(m);
    step();
    // Play inside the callback left the head at 0.5. Had the finishing step also advanced the new
    // clip, this would read 1.5.
    EXPECT_FLOAT_EQ(m.currentImageFloat, 1.0f);
    EXPECT_EQ(m.currentImage, 1);
    expectMeshShowsCurrentFrame(m);
}

TEST_F(movieTest, FinishCallbackReplayingAnInstantClipDoesNotRecurseForever) {
    movie& m = makeMovie("single");
    rec.replaySame = true;
    // A one-frame clip played backwards finishes inside every Play.
    m.Play(single, playMode::onceRev);
    // The first step back from frame 0 is already past the start, so each nested Play finishes
    // again inside the callback. The movie has to cut this chain off itself; the bounds ask for
    // some nesting but leave the exact limit open.
    EXPECT_GE(rec.finishes.size(), 2u);
    EXPECT_LE(rec.finishes.size(), 8u);
    EXPECT_FALSE(m.isPlaying);
    EXPECT_TRUE(platform::Log::capturedContains("finish callbacks nested too deep"));
    expectMeshShowsCurrentFrame(m);
}

TEST_F(movieTest, PausedMovieStillObeysPlay) {
    movie& m = makeMovie();
    m.Play(four60, playMode::repeat);
    step();
    m.Pause();
    m.Play(three30, playMode::repeat);
    EXPECT_EQ(m.currentImage, 0);
    expectMeshShowsCurrentFrame(m);
    step();
    step();
    // The 0.5 comes from the step Play takes itself, which happens even while paused. The two
    // scene steps after it add nothing.
    EXPECT_FLOAT_EQ(m.currentImageFloat, 0.5f) << "frozen while paused";
    m.Resume();
    step();
    EXPECT_FLOAT_EQ(m.currentImageFloat, 1.0f);
    expectMeshShowsCurrentFrame(m);
}

TEST_F(movieTest, AlphaTintsTheQuadUntilTheNextPlay) {
    movie& m = makeMovie();
    m.Play(four30, playMode::once);
    m.setAlpha(0.5f);
    const std::vector<platform::Color> half(4, platform::Color(1, 1, 1, 0.5f));
    EXPECT_EQ(m.mesh()->colors(), half);
    m.Play(three30, playMode::once);
    // Play puts the colour back to opaque white, so a tint has to be set again after each start.
    EXPECT_EQ(m.mesh()->colors(), std::vector<platform::Color>(4, platform::Color::white()));
}

TEST_F(movieTest, CreationLaysASquareOfTheBiggestRadius) {
    movie& m = makeMovie();
    // c0 is 120 x 60 pixels at 100 px per unit: the largest radius is 0.6.
    EXPECT_FLOAT_EQ(lib.biggestRadius, 0.6f);
    const platform::Mesh* mesh = m.mesh();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertices().size(), 4u);
    const float r = lib.biggestRadius;
    // Corners run bottom left, bottom right, top left, top right, the order the triangle indices
    // below rely on.
    EXPECT_EQ(mesh->vertices()[0], platform::Vec3(-r, -r, 0));
    EXPECT_EQ(mesh->vertices()[1], platform::Vec3(r, -r, 0));
    EXPECT_EQ(mesh->vertices()[2], platform::Vec3(-r, r, 0));
    EXPECT_EQ(mesh->vertices()[3], platform::Vec3(r, r, 0));
    EXPECT_EQ(mesh->triangles(), (std::vector<uint16_t>{0, 2, 1, 2, 3, 1}));
    EXPECT_TRUE(mesh->colors().empty()) << "colours reach the mesh only through setColor";
    // No frame has been laid into the mesh yet, which is why it still holds the square and not the
    // corners of a0.
    EXPECT_EQ(m.oldImage, -1);
    EXPECT_TRUE(m.isPlaying);
    EXPECT_TRUE(m.enabled());
    EXPECT_EQ(m.clipId, four30);
    ASSERT_TRUE(m.meshRenderer());
    EXPECT_EQ(m.meshRenderer()->material, lib.material());
}

TEST_F(movieTest, ScaleAppliesToCornersAndBoundsButNotLocalBounds) {
    movie& m = makeMovie("single");
    m.Play(single, playMode::still);
    m.setScale(2);
    expectMeshShowsCurrentFrame(m);
    const auto& def = m.getCurrentDef();
    EXPECT_EQ(m.GetBounds().size, def.bounds.size * 2.0f);
    EXPECT_EQ(m.GetBoundsOrig().size, def.boundsOrig.size * 2.0f);
    // Local bounds leave the scale out: 120 x 60 pixels at 100 per unit stay 1.2 x 0.6 although
    // the scale is 2. The centre is zero because the image's pivot is its middle.
    EXPECT_FLOAT_EQ(m.GetLocalBounds().size.x, 1.2f);
    EXPECT_FLOAT_EQ(m.GetLocalBounds().size.y, 0.6f);
    EXPECT_EQ(m.GetLocalBounds().center, platform::Vec3(0, 0, 0));
    EXPECT_EQ(m.getCurrentClipName(), "single");
    EXPECT_EQ(m.GetClipIdByName("three30"), three30);
}

TEST_F(movieTest, UnknownClipAtCreationDisablesAndHides) {
    movie& m = makeMovie("nope", "lost");
    EXPECT_FALSE(m.enabled());
    EXPECT_FALSE(m.meshRenderer()->visible());
    EXPECT_TRUE(platform::Log::capturedContains("trying to play a clip of -1... lost"));
    // Accessors answer with an empty definition instead of reading clip -1.
    EXPECT_EQ(m.getCurrentDef().radius, 0);
    EXPECT_EQ(m.GetBounds().size, platform::Vec3(0, 0, 0));
    m.setScale(3);
    step();
    EXPECT_EQ(m.oldImage, -1) << "a disabled movie is not stepped";

    // A disabled movie is not lost: Play with a valid name enables it and shows its renderer
    // again.
    m.Play("four30");
    EXPECT_TRUE(m.enabled());
    EXPECT_TRUE(m.meshRenderer()->visible());
    expectMeshShowsCurrentFrame(m);
}

TEST_F(movieTest, InvalidClipIdsDisableWithoutTouchingThePlayHead) {
    struct row {
        const char* what;
        void (*start)(movie&);
    };
    // The ids lie on both sides of the valid range 0 to 4. The lambdas capture nothing, which lets
    // them convert to the plain function pointer in row.
    const row rows[] = {
        {"Play by a missing name", [](movie& m) { m.Play("missing"); }},
        {"Play of -1", [](movie& m) { m.Play(-1, playMode::once); }},
        {"Play past the last clip", [](movie& m) { m.Play(99); }},
        {"PlayFromEnd of -1", [](movie& m) { m.PlayFromEnd(-1); }},
    };
    int n = 0;
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        movie& m = makeMovie("four30", ("m" + std::to_string(n++)).c_str());
        m.Play(four60, playMode::repeat);
        rec.finishes.clear();
        // Taken after Play, whose own first step has already moved the head to 1, so a reset to 0
        // by the refused start would show.
        const float head = m.currentImageFloat;
        r.start(m);
        EXPECT_FALSE(m.enabled());
        EXPECT_FALSE(m.meshRenderer()->visible());
        // The old clip id is kept, so it still points at an existing clip while the movie is
        // disabled.
        EXPECT_EQ(m.clipId, four60);
        EXPECT_EQ(m.currentImageFloat, head);
        EXPECT_TRUE(rec.finishes.empty());
        m.Play(four30, playMode::once);
        EXPECT_TRUE(m.enabled());
        EXPECT_TRUE(m.meshRenderer()->visible());
    }
}

TEST_F(movieTest, TheRendererDrawsTheQuadWithTheAtlasTexture) {
    auto& cam = scene.createObject("camera");
    cam.transform().setLocalPosition({0, 0, -10});
    cam.addComponent<platform::Camera>();
    movie& m = makeMovie();
    m.transform().setLocalPosition({1, 0, 0});
    m.Play(three30, playMode::repeat);
    step();  // head 1: frame b1

    platform::ScenePainter painter;
    // Builds a new sink for each paint, since a reused one would still hold the vertices of the
    // frame before.
    auto paint = [&] {
        captureSink sink;
        painter.paint(scene, 16.0f / 9.0f, sink);
        return sink;
    };
    captureSink frame = paint();
    ASSERT_EQ(frame.vertices.size(), 4u);
    ASSERT_EQ(frame.batches.size(), 1u);
    EXPECT_EQ(frame.batches[0].texture, lib.material()->texture.get());
    const auto& def = lib.clips[three30].defs[1];
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame.vertices[i].uv, def.uvs[i]);
        // The movie sits at x = 1, so the painted corners are the definition's positions moved by
        // 1 in x and unchanged in y.
        EXPECT_FLOAT_EQ(frame.vertices[i].position.x, def.positions[i].x + 1);
        EXPECT_FLOAT_EQ(frame.vertices[i].position.y, def.positions[i].y);
        EXPECT_EQ(frame.vertices[i].a, 255);
    }

    m.setAlpha(0.5f);
    frame = paint();
    ASSERT_EQ(frame.vertices.size(), 4u);
    // Half of 255 is 127.5, so the tolerance accepts rounding either way.
    EXPECT_NEAR(frame.vertices[0].a, 128, 1);

    m.Play("missing");
    EXPECT_TRUE(paint().vertices.empty()) << "a movie without a clip is hidden";
}

TEST_F(movieTest, MissingImageShowsThePlaceholderMaterial) {
    movie& m = makeMovie();
    // The message is there before "broken" is played, because the library looks up the images of
    // its whole clip list, not just those of the clip this movie starts with.
    EXPECT_TRUE(platform::Log::capturedContains("image zz0 does not exist in file movies"));
    m.Play(broken, playMode::still);
    EXPECT_EQ(m.meshRenderer()->material, movieLibrary::placeholderMaterial());
    EXPECT_GT(m.mesh()->bounds().size.x, 0) << "the stand-in quad has a size";
    m.Play(four30, playMode::once);
    // The material is chosen again on each start, so a clip with real images brings the atlas
    // material back after the placeholder.
    EXPECT_EQ(m.meshRenderer()->material, lib.material());
}

}  // namespace
