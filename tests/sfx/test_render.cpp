// Rendering: reproducible bytes, seeded noise, seamless loops and the level rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Load.hpp"
#include "Loudness.hpp"
#include "Render.hpp"
#include "SoundSet.hpp"

namespace {

sfx::Sound parse(const std::string& text) { return sfx::parseDescription(text); }

constexpr const char* kNoisyEffect = R"({"length":0.3,"voices":[
  {"wave":"noise","length":0.2,"seed":SEED,"filter":{"type":"bandpass","cutoff":[500,3000],"q":2}},
  {"wave":"square","freq":[300,900],"length":0.15,"vibrato":[7,0.5],"repeat":{"count":3,"every":0.05,"pitch":1.2}}]})";

std::string withSeed(int seed) {
    std::string s = kNoisyEffect;
    s.replace(s.find("SEED"), 4, std::to_string(seed));
    return s;
}

TEST(Render, SameDescriptionGivesTheSameBytesAndTheSeedChangesThem) {
    const auto a = sfx::renderWav(parse(withSeed(7)));
    const auto b = sfx::renderWav(parse(withSeed(7)));
    const auto c = sfx::renderWav(parse(withSeed(8)));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // 44-byte header, 16-bit mono samples at 44.1 kHz.
    EXPECT_EQ(a.size(), 44u + 2u * static_cast<size_t>(std::lround(0.3 * sfx::kSampleRate)));
}

// The step from the last sample to the first is no bigger than the steps around
// it, so a looping source plays through the seam without a click.
double seamStep(const std::vector<double>& x) { return std::abs(x.front() - x.back()); }
double largestStepNearSeam(const std::vector<double>& x) {
    const size_t n = std::min<size_t>(441, x.size() / 2);
    double largest = 0.0;
    for (size_t i = 1; i < n; ++i) {
        largest = std::max(largest, std::abs(x[i] - x[i - 1]));
        largest = std::max(largest, std::abs(x[x.size() - i] - x[x.size() - i - 1]));
    }
    return largest;
}

TEST(Render, LoopsWrapWithoutAStep) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Frequencies and modulation rates that do not fit the loop length, a filter
    // that carries state, and notes that ring past the end.
    const Case cases[] = {
        {"odd pitch", R"({"length":0.1003,"loop":true,"voices":[{"wave":"sine","freq":1000.3}]})"},
        {"sweep and modulation",
         R"({"length":0.77,"loop":true,"voices":[{"wave":"square","freq":[97,131],"vibrato":[5.3,0.4],
           "tremolo":[3.1,0.5],"filter":{"type":"lowpass","cutoff":[700,2300],"q":3}}]})"},
        {"ringing notes",
         R"({"length":0.5,"loop":true,"voices":[{"wave":"triangle","freq":660,"start":0.4,"length":0.09,
           "env":[0.005,0.05,0.8,0.2]},{"wave":"sine","freq":[880,660],"start":0.45,"length":0.1}]})"},
    };
    for (const auto& c : cases) {
        const auto x = sfx::renderFinal(parse(c.text));
        EXPECT_LE(seamStep(x), largestStepNearSeam(x)) << c.name;
    }
}

TEST(Render, ANoteRingingPastTheLoopEndContinuesAtItsStart) {
    const auto x = sfx::renderRaw(parse(R"({"length":0.5,"loop":true,"voices":[
    {"wave":"sine","freq":440,"start":0.45,"length":0.1,"env":[0.005,0.01,1,0.05]}]})"));
    // Nothing starts before 0.45 s, so what sounds in the first 40 ms is the wrapped tail.
    double head = 0.0;
    for (size_t i = 0; i < 1764; ++i) head = std::max(head, std::abs(x[i]));
    EXPECT_GT(head, 0.5);
}

TEST(Render, EveryLoopOfTheGameIsSeamless) {
    int loops = 0;
    for (const auto& d : sfxtest::allDescriptions()) {
        const sfx::Sound s = sfx::loadDescription(d.path.string());
        if (!s.loop) continue;
        ++loops;
        const auto x = sfx::fromPcm16(sfx::toPcm16(sfx::renderFinal(s)));
        EXPECT_LE(seamStep(x), largestStepNearSeam(x)) << d.clip;
    }
    EXPECT_GE(loops, 4);
}

TEST(Loudness, NormalizeMeetsTheTargetAndKeepsPeaksUnderTheCeiling) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"quiet sine", R"({"length":0.3,"level":-16,"voices":[{"wave":"sine","freq":440,"gain":0.01}]})"},
        {"loud square", R"({"length":0.3,"level":-6,"voices":[{"wave":"square","freq":220,"gain":4}]})"},
        {"spiky click train",
         R"({"length":0.4,"level":-10,"voices":[{"wave":"noise","length":0.003,"gain":4,"repeat":{"count":8,"every":0.05}}]})"},
    };
    for (const auto& c : cases) {
        const sfx::Sound s = parse(c.text);
        const sfx::Levels l = sfx::measure(sfx::fromPcm16(sfx::toPcm16(sfx::renderFinal(s))));
        EXPECT_LE(l.peakDb, sfx::kPeakCeilingDb) << c.name;
        // The limiter may take a little off very peaky sounds; never more than 3 dB.
        EXPECT_NEAR(l.loudRmsDb, s.level, 3.0) << c.name;
    }
}

TEST(Loudness, SilenceStaysSilent) {
    std::vector<double> silence(1000, 0.0);
    sfx::normalize(silence, -16.0);
    EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](double v) { return v == 0.0; }));
}

}  // namespace
