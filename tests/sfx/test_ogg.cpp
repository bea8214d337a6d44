// Ogg Vorbis of the streamed clips: the same bytes for the same samples, the
// length kept to the sample, and the decoded sound close to what was encoded.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Load.hpp"
#include "Loudness.hpp"
#include "Ogg.hpp"
#include "Sound.hpp"
#include "Wav.hpp"

namespace {

// Signal-to-noise ratio of `decoded` against `original`, in dB.
double snrDb(const std::vector<int16_t>& original, const std::vector<int16_t>& decoded) {
    double signal = 0, noise = 0;
    for (size_t i = 0; i < original.size() && i < decoded.size(); ++i) {
        signal += double(original[i]) * original[i];
        const double d = double(decoded[i]) - original[i];
        noise += d * d;
    }
    return 10 * std::log10(signal / std::max(noise, 1.0));
}

std::vector<int16_t> tone(double seconds, double hz) {
    std::vector<int16_t> pcm(size_t(seconds * sfx::kSampleRate));
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = int16_t(12000 * std::sin(2 * std::numbers::pi * hz * double(i) / sfx::kSampleRate));
    return pcm;
}

TEST(Ogg, RoundTripKeepsTheLengthAndTheSound) {
    struct Case {
        const char* name;
        std::vector<int16_t> pcm;
        double leastSnrDb;
    };
    const sfx::Sound chord = sfx::parseDescription(R"({"length":0.8,"level":-18,"voices":[
      {"wave":"saw","freq":220,"length":0.7,"filter":{"type":"lowpass","cutoff":2000,"q":1}},
      {"wave":"square","freq":330,"duty":0.3,"length":0.6,"start":0.1}]})");
    const Case cases[] = {
        {"a sine", tone(0.5, 440), 25},
        {"a filtered chord", sfx::toPcm16(sfx::renderFinal(chord)), 15},
        {"one sample short of a block", tone(2047.0 / sfx::kSampleRate, 1000), 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = sfx::encodeOgg(c.pcm);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, sfx::encodeOgg(c.pcm)) << "a render gives the same file every time";
        // About 4 KiB of headers (the code books), then well under half the PCM.
        EXPECT_LT(bytes.size(), 4096 + c.pcm.size()) << "smaller than its PCM";
        const auto back = sfx::decodeOgg(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->size(), c.pcm.size());
        EXPECT_GE(snrDb(c.pcm, *back), c.leastSnrDb);
    }
}

TEST(Ogg, ReadsByExtensionAndRefusesWhatIsNotOgg) {
    EXPECT_FALSE(sfx::decodeOgg(sfx::encodeWav(tone(0.1, 440))));
    EXPECT_FALSE(sfx::decodeOgg({}));
    auto cut = sfx::encodeOgg(tone(0.5, 440));
    cut.resize(40);  // inside the first header
    EXPECT_FALSE(sfx::decodeOgg(cut));
}

}  // namespace
