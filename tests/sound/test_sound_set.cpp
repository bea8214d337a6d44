#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/SoundFile.hpp"
#include "sound/soundLevels.hpp"

// The rendered sound set of this build tree holds every file the game names,
// in its format, readable and not clipping. Skipped only when no sound was rendered here at all.
TEST(SoundSet, EveryNamedFileExistsAndReads) {
    const std::filesystem::path dir = std::filesystem::path(BALL_ASSET_DIR) / "sounds";
    bool rendered = false;
    if (std::filesystem::is_directory(dir))
        for (const auto& e : std::filesystem::directory_iterator(dir))
            rendered = rendered || e.path().extension() == ".wav" || e.path().extension() == ".ogg";
    if (!rendered) GTEST_SKIP() << "no rendered sounds in " << dir << " (build target 'sounds')";
    int effects = 0, streamed = 0;
    for (const auto& f : soundFiles::allNamedFiles()) {
        SCOPED_TRACE(f.clipName);
        // Streamed music and loops are Ogg Vorbis, effects WAV.
        const auto file = platform::soundFileIn(dir, f.clipName);
        EXPECT_EQ(file.extension(), f.streamed ? ".ogg" : ".wav");
        const auto wav = platform::readSoundFile(file);
        ASSERT_TRUE(wav.ok) << wav.error;
        EXPECT_FALSE(soundFiles::measure(wav.data).clips);
        (f.streamed ? streamed : effects) += 1;
    }
    EXPECT_GE(effects, 47);
    EXPECT_EQ(streamed, 5);
}

TEST(SoundLevels, MeasuresLengthPeakAndRms) {
    platform::WavData square;
    square.channels = 1;
    square.sampleRate = 1000;
    for (int i = 0; i < 500; ++i) square.samples.push_back(i % 2 ? 16384 : -16384);  // half scale
    const auto l = soundFiles::measure(square);
    EXPECT_FLOAT_EQ(l.lengthMs, 500);
    EXPECT_NEAR(l.peakDb, -6.02, 0.01);
    EXPECT_NEAR(l.rmsDb, -6.02, 0.01);
    EXPECT_FALSE(l.clips);
    square.samples[3] = -32768;
    EXPECT_TRUE(soundFiles::measure(square).clips);
    platform::WavData silent = square;
    std::fill(silent.samples.begin(), silent.samples.end(), 0);
    EXPECT_TRUE(std::isinf(soundFiles::measure(silent).peakDb));
}
