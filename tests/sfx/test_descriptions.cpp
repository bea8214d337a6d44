// Reading descriptions: malformed ones are refused with a reason, and the sfx
// tool stops with the file name so the build names the broken file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Load.hpp"
#include "ScoreReader.hpp"

namespace {

// Feeds JSON text to sfx::parseDescription and checks either the SoundError it throws or the
// voices it returns. One parameterised test runs over two tables of bad input, one for effects
// built from voices and one for scores built from tracks. A good score is then compared voice by
// voice with times and pitches worked out by hand, and pitchHz is checked on its own. The last
// test starts the built tool as a separate process and looks at its exit status, error output and
// output file.
struct Malformed {
    const char* text;
    const char* reason;  // part of the message
};

class MalformedDescription : public testing::TestWithParam<Malformed> {};

// Only a fragment of the message is compared, so the words around it may change. An exception of
// another type is not caught here and fails the test.
TEST_P(MalformedDescription, IsRefusedWithItsReason) {
    try {
        sfx::parseDescription(GetParam().text);
        // FAIL records the failure and returns, so text that parses without an error cannot pass
        // unnoticed.
        FAIL() << "accepted: " << GetParam().text;
    } catch (const sfx::SoundError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
    }
}

// Misspelt keys must be refused, not ignored: the "lenght" row also has a proper "length", so only
// the stray key can fail it. Voices are numbered from 0, so the bad wave in the second voice is
// reported as voice 1.
INSTANTIATE_TEST_SUITE_P(
    Effects, MalformedDescription,
    testing::Values(
        Malformed{R"({"length":0.2,)", "not valid JSON"}, Malformed{R"([1,2])", "expected a JSON object"},
        Malformed{R"({"voices":[{"wave":"sine","freq":440}]})", "missing \"length\""},
        Malformed{R"({"length":0.2,"lenght":1,"voices":[{"wave":"sine","freq":440}]})", "unknown key \"lenght\""},
        Malformed{R"({"length":0.2,"voices":[]})", "\"voices\" must be a non-empty list"},
        Malformed{R"({"length":0.2,"voices":[{"wave":"sine","freq":440},{"wave":"organ","freq":440}]})",
                  "voice 1: unknown wave \"organ\""},
        Malformed{R"({"length":0.2,"voices":[{"wave":"square"}]})", "voice 0: missing \"freq\""},
        Malformed{R"({"length":0.2,"voices":[{"wave":"sine","freq":[]}]})", "\"freq\" must be a number or"},
        Malformed{R"({"length":0.2,"voices":[{"wave":"sine","freq":440,"env":[0.1,0.1,0.5]}]})",
                  "\"env\" must be [attack, decay, sustain, release]"},
        Malformed{R"({"length":0.2,"voices":[{"wave":"sine","freq":440,"env":[0.1,0.1,1.5,0.1]}]})", "sustain"},
        Malformed{R"({"length":0.2,"voices":[{"wave":"sine","freq":440,"gain":"loud"}]})", "\"gain\" must be a number"},
        Malformed{R"({"length":-1,"voices":[{"wave":"sine","freq":440}]})", "\"length\" = -1"},
        Malformed{R"({"length":0.2,"loop":"yes","voices":[{"wave":"sine","freq":440}]})",
                  "\"loop\" must be true or false"},
        Malformed{R"({"length":0.2,"voices":[{"wave":"sine","freq":440,"filter":{"type":"notch","cutoff":500}}]})",
                  "voice 0 filter: type must be"},
        Malformed{R"({"length":0.2,"voices":[{"wave":"sine","freq":440,"repeat":{"count":3,"evry":0.1}}]})",
                  "voice 0 repeat: unknown key \"evry\""}));

// The repeat row plays five one-beat notes in a piece of four beats, so the last would end at beat
// 5.
INSTANTIATE_TEST_SUITE_P(
    Scores, MalformedDescription,
    testing::Values(
        Malformed{R"({"tempo":120,"instruments":{"a":{"wave":"sine"}},"tracks":[{"instrument":"a","notes":"C4"}]})",
                  "needs \"tempo\" and \"beats\""},
        Malformed{
            R"({"tempo":120,"beats":4,"instruments":{"a":{"wave":"sine"}},"tracks":[{"instrument":"b","notes":"C4"}]})",
            "track 0: unknown instrument \"b\""},
        Malformed{
            R"({"tempo":120,"beats":4,"instruments":{"a":{"wave":"sine"}},"tracks":[{"instrument":"a","notes":"C4 H4"}]})",
            "unknown note \"H4\""},
        Malformed{
            R"({"tempo":120,"beats":4,"instruments":{"a":{"wave":"sine"}},"tracks":[{"instrument":"a","notes":"C4:0"}]})",
            "bad note length"},
        Malformed{
            R"({"tempo":120,"beats":4,"instruments":{"a":{"wave":"sine"}},"tracks":[{"instrument":"a","notes":"[C4 D4"}]})",
            "\"[\" without \"]\""},
        Malformed{
            R"({"tempo":120,"beats":4,"instruments":{"a":{"wave":"sine"}},"tracks":[{"instrument":"a","notes":"C4 ]*2"}]})",
            "\"]\" without \"[\""},
        Malformed{
            R"({"tempo":120,"beats":4,"instruments":{"a":{"wave":"sine"}},"tracks":[{"instrument":"a","notes":"[C4:1]*5"}]})",
            "longer than the piece"},
        Malformed{
            R"({"tempo":120,"beats":4,"instruments":{"a":{"wave":"sine","detune":3}},"tracks":[{"instrument":"a","notes":"C4"}]})",
            "instrument \"a\": unknown key \"detune\""}));

TEST(ScoreReader, PlacesNotesRestsChordsAndRepeatsOnTheBeat) {
    // The bar line takes no time, so the chord falls on beat 2 (1.0 s) and becomes three voices
    // with one start. The bracket begins on beat 4, and its two half-beat notes land at 2.0 and
    // 2.25 s. In the second track a step of 2 puts the marks on beats 0, 2 and 4, where the middle
    // one is a rest.
    const sfx::Sound s = sfx::parseDescription(R"({"tempo":120,"beats":8,"loop":true,
    "instruments":{"tone":{"wave":"sine","legato":0.5},"hit":{"wave":"noise","length":0.05}},
    "tracks":[{"instrument":"tone","notes":"C4:1 r:1 | C4+E4+G4:2 [A4:0.5]*2"},
              {"instrument":"hit","step":2,"notes":"x r x"}]})");
    // An hz of 0 marks the noise hits, whose frequency is not compared.
    struct Expected {
        double start, length, hz;
    };
    // 120 beats per minute: half a second per beat; tone gates are half the note.
    const std::vector<Expected> expected = {{0.0, 0.25, 261.63}, {1.0, 0.5, 261.63},  {1.0, 0.5, 329.63},
                                            {1.0, 0.5, 392.0},   {2.0, 0.125, 440.0}, {2.25, 0.125, 440.0},
                                            {0.0, 0.05, 0.0},    {2.0, 0.05, 0.0}};
    // The count is checked first because the loop indexes both lists. Voices come track by track,
    // not sorted by time: the hit at 0.0 follows the A4 at 2.25.
    ASSERT_EQ(s.voices.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(s.voices[i].start, expected[i].start, 1e-9) << i;
        EXPECT_NEAR(s.voices[i].length, expected[i].length, 1e-9) << i;
        if (expected[i].hz > 0.0) {
            EXPECT_NEAR(s.voices[i].freq.at(0.0), expected[i].hz, 0.01) << i;
        }
    }
    // The length comes from the 8 beats, not from the last voice, which ends at 2.375 s.
    EXPECT_DOUBLE_EQ(s.length, 4.0);
}

// Octaves change at C, so B3 lies just below C4, and a sharp equals the flat of the next note up.
// Names that cannot be read give 0: an unknown letter, no octave, a two-digit octave or a wrong
// accidental.
TEST(ScoreReader, PitchNames) {
    const std::vector<std::pair<const char*, double>> cases = {
        {"A4", 440.0},     {"A5", 880.0}, {"C4", 261.6256}, {"C#4", 277.1826}, {"Db4", 277.1826}, {"B3", 246.9417},
        {"Bb3", 233.0819}, {"H4", 0.0},   {"C", 0.0},       {"C10", 0.0},      {"Cx4", 0.0}};
    for (const auto& [name, hz] : cases) EXPECT_NEAR(sfx::pitchHz(name), hz, 1e-3) << name;
}

TEST(SfxTool, StopsWithTheFileNameOnAMalformedDescription) {
    // The process id keeps test runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("sfx_tool_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto bad = dir / "broken_effect.json";
    const auto out = dir / "broken_effect.wav";
    const auto log = dir / "stderr.txt";
    // The directory is not deleted at the end, so an old WAV must go first for the last check to
    // speak of this run.
    std::filesystem::remove(out);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool reads it.
    std::ofstream(bad) << R"({"length":0.2,"voices":[{"wave":"sine","freq":440,"gian":1}]})";
    // std::system returns only a status, so the error output goes to a file that is read back
    // below.
    const std::string cmd = std::string(SFX_EXE) + " " + bad.string() + " " + out.string() + " 2>" + log.string();
    EXPECT_NE(std::system(cmd.c_str()), 0);
    std::ifstream in(log);
    const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find(bad.string()), std::string::npos) << message;
    EXPECT_NE(message.find("unknown key \"gian\""), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(out)) << "no WAV is left behind";
}

}  // namespace
