// Rules every rendered sound of the game follows: the set is complete, peaks stay
// at or below -1 dBFS, effects sit at their mix tier's loudness (assets/sound/MIX.md)
// with enough energy for a phone speaker, one-shots start and end silently, and a
// build renders the same bytes as a fresh render.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "Load.hpp"
#include "Loudness.hpp"
#include "Ogg.hpp"
#include "SoundSet.hpp"
#include "Wav.hpp"

namespace {

constexpr double kLoudnessToleranceDb = 1.0;  // around the description's own level
constexpr double kTierStepDb = 3.0;           // each mix tier at least this much above the one before
constexpr double kPhoneBandShare = 0.3;       // least share of an effect's energy above 300 Hz

struct Rendered {
    sfx::Sound sound;
    std::vector<int16_t> pcm;
    bool music;  // a score of sound/music/
};

const std::map<std::string, Rendered>& renderedSet() {
    static const std::map<std::string, Rendered> set = [] {
        std::map<std::string, Rendered> out;
        for (const auto& d : sfxtest::allDescriptions()) {
            sfx::Sound s = sfx::loadDescription(d.path.string());
            out.emplace(d.clip,
                        Rendered{s, sfx::toPcm16(sfx::renderFinal(s)), d.path.parent_path().filename() == "music"});
        }
        return out;
    }();
    return set;
}

TEST(SoundSet, HoldsEveryEffectFileAndStreamedClip) {
    // Files per effect: one per rider (0 A, 1 B, 2 D, 3 metal) where the effect varies by rider.
    const std::vector<std::pair<std::string, int>> effects = {
        {"collectCoin", 3}, {"buttonDatas2", 1},  {"buttonDatas3", 1}, {"buttonDatas5", 1}, {"buttonDatas6", 1},
        {"cannon", 1},      {"cannonFlyHigh", 4}, {"jump", 1},         {"djump", 1},        {"jump_metal", 1},
        {"djump_metal", 1}, {"land", 1},          {"land_metal", 1},   {"kill", 1},         {"metal_kill", 1},
        {"heart", 1},       {"hurt", 4},          {"monsterA", 2},     {"monsterB", 1},     {"monsterC", 1},
        {"monsterD", 1},    {"monsterF", 1},      {"monsterG", 3},     {"dimming", 1},      {"shrinking", 1},
        {"dialog", 2},      {"pause", 1},         {"collectItem", 4},  {"collectMetal", 1}, {"died_A", 1},
        {"died_B", 1},      {"invisible", 1}};
    const auto& set = renderedSet();
    int effectFiles = 0;
    for (const auto& [field, count] : effects)
        for (int i = 0; i < count; ++i, ++effectFiles) {
            const auto it = set.find(field + "_" + std::to_string(i));
            ASSERT_NE(it, set.end()) << field << "_" << i;
            EXPECT_FALSE(it->second.sound.loop) << it->first;
        }
    EXPECT_GE(effectFiles, 47);
    for (const char* loop : {"music_loop", "bg_copter", "bg_magnet", "monsterD_loop"}) {
        ASSERT_TRUE(set.count(loop)) << loop;
        EXPECT_TRUE(set.at(loop).sound.loop) << loop;
    }
    ASSERT_TRUE(set.count("music_intro"));
    EXPECT_FALSE(set.at("music_intro").sound.loop);
    EXPECT_GE(set.at("music_loop").pcm.size(), 30u * sfx::kSampleRate);
}

TEST(SoundSet, PeaksStayBelowTheCeilingAndEffectsAreLoudnessMatched) {
    int shortEffects = 0, effects = 0;
    for (const auto& [clip, r] : renderedSet()) {
        const sfx::Levels l = sfx::measure(sfx::fromPcm16(r.pcm));
        EXPECT_LE(l.peakDb, sfx::kPeakCeilingDb) << clip;
        EXPECT_GT(l.loudRmsDb, -40.0) << clip << " is nearly silent";
        if (r.sound.loop || clip.starts_with("music_")) continue;
        ++effects;
        EXPECT_NEAR(l.loudRmsDb, r.sound.level, kLoudnessToleranceDb) << clip;
        EXPECT_GE(sfx::energyShareAbove(sfx::fromPcm16(r.pcm), 300.0, sfx::kSampleRate), kPhoneBandShare)
            << clip << " is nearly silent on a phone speaker";
        EXPECT_LT(r.pcm.size(), sfx::kSampleRate) << clip << " is a second or longer";
        if (r.pcm.size() < 0.6 * sfx::kSampleRate) ++shortEffects;
    }
    EXPECT_GT(shortEffects, effects / 2) << "most effects are under 0.6 s";
}

struct Tier {
    std::string name;
    double level;
    std::vector<std::string> clips;
};

/// The tiers of assets/sound/MIX.md, in table order: rows "| name | level | what | `clip` `clip` ... |".
std::vector<Tier> mixTable() {
    std::ifstream in(std::string(BALL_SOURCE_DIR) + "/assets/sound/MIX.md");
    std::vector<Tier> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| ", 0) != 0 || line.find('`') == std::string::npos) continue;
        std::vector<std::string> cells;
        std::stringstream ss(line.substr(1));
        for (std::string cell; std::getline(ss, cell, '|');) cells.push_back(cell);
        if (cells.size() < 4) continue;
        Tier t;
        std::stringstream(cells[0]) >> t.name;
        t.level = std::stod(cells[1]);
        for (size_t a = cells[3].find('`'); a != std::string::npos; a = cells[3].find('`', a + 1)) {
            const size_t b = cells[3].find('`', a + 1);
            t.clips.push_back(cells[3].substr(a + 1, b - a - 1));
            a = b;
        }
        out.push_back(t);
    }
    return out;
}

TEST(SoundSet, EffectsFollowTheMixTable) {
    const std::vector<Tier> tiers = mixTable();
    ASSERT_EQ(tiers.size(), 3u) << "small, medium and big";
    for (size_t i = 1; i < tiers.size(); ++i)
        EXPECT_GE(tiers[i].level, tiers[i - 1].level + kTierStepDb) << tiers[i].name << " over " << tiers[i - 1].name;
    std::map<std::string, const Tier*> tierOf;
    for (const Tier& t : tiers)
        for (const auto& c : t.clips) EXPECT_TRUE(tierOf.emplace(c, &t).second) << c << " is in two tiers";
    // The frequent small sounds sit in the lowest tier; what changes the run in the highest.
    const std::pair<const char*, size_t> placed[] = {{"collectCoin_0", 0}, {"jump_0", 0},   {"land_0", 0},
                                                     {"hurt_0", 2},        {"died_A_0", 2}, {"cannon_0", 2},
                                                     {"collectItem_0", 2}, {"heart_0", 2}};
    for (const auto& [clip, tier] : placed) {
        ASSERT_TRUE(tierOf.count(clip)) << clip;
        EXPECT_EQ(tierOf.at(clip), &tiers[tier]) << clip;
    }
    for (const auto& [clip, r] : renderedSet()) {
        if (r.sound.loop || clip.starts_with("music_")) continue;
        const auto it = tierOf.find(clip);
        ASSERT_NE(it, tierOf.end()) << clip << " is in no tier of the mix table";
        EXPECT_EQ(r.sound.level, it->second->level) << clip << " is not at its tier's level";
        tierOf.erase(it);
    }
    for (const auto& [clip, t] : tierOf) ADD_FAILURE() << clip << " is in the mix table but is no effect";
}

// The running music never drops out between notes (some part holds through every
// bar line), is long enough that a two-minute run hears it less than twice, and
// keeps a third of its energy where a phone speaker plays.
TEST(SoundSet, MusicHoldsThroughBarLinesAndIsHeardOnAPhone) {
    const auto& r = renderedSet().at("music_loop");
    const std::vector<double> x = sfx::fromPcm16(r.pcm);
    EXPECT_GE(x.size(), size_t(60) * sfx::kSampleRate);
    const size_t win = sfx::kSampleRate / 200;  // 5 ms
    double all = 0;
    for (double v : x) all += v * v;
    const double mean = std::sqrt(all / double(x.size()));
    int quiet = 0;
    for (size_t i = 0; i + win <= x.size(); i += win) {
        double e = 0;
        for (size_t k = i; k < i + win; ++k) e += x[k] * x[k];
        if (std::sqrt(e / double(win)) < 0.1 * mean) ++quiet;
    }
    EXPECT_EQ(quiet, 0) << "5 ms windows more than 20 dB under the music's mean level";
    EXPECT_GE(sfx::energyShareAbove(x, 300.0, sfx::kSampleRate), 0.33);
}

TEST(SoundSet, OneShotsFadeInAndOut) {
    for (const auto& [clip, r] : renderedSet()) {
        if (r.sound.loop) continue;
        const auto& pcm = r.pcm;
        EXPECT_EQ(pcm.front(), 0) << clip;
        EXPECT_LE(std::abs(pcm.back()), 64) << clip;
        // The first and last 2 ms stay well below the sound's peak.
        const int edge = sfx::kSampleRate / 500;
        const int peak =
            std::abs(*std::max_element(pcm.begin(), pcm.end(), [](int a, int b) { return std::abs(a) < std::abs(b); }));
        for (int i = 0; i < edge; ++i) {
            EXPECT_LT(std::abs(pcm[i]), peak * (i + 1) / edge + 1) << clip << " starts with a click at " << i;
            EXPECT_LT(std::abs(pcm[pcm.size() - 1 - i]), peak * (i + 1) / edge + 1) << clip << " ends with a click";
        }
    }
}

// Music and loops are built as Ogg Vorbis: the same bytes as a fresh render
// encoded, decoding to that render's length and close to it, loops still
// seamless; effects are the render's own PCM.
TEST(SoundSet, BuiltFilesMatchAFreshRender) {
    int compared = 0;
    const std::string dir = std::string(BALL_ASSET_DIR) + "/sounds/";
    for (const auto& [clip, r] : renderedSet()) {
        const bool streamed = r.sound.loop || r.music;
        std::ifstream ogg(dir + clip + ".ogg", std::ios::binary);
        if (ogg) {
            EXPECT_TRUE(streamed) << clip << " is an effect: it stays WAV";
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(ogg)), std::istreambuf_iterator<char>());
            EXPECT_TRUE(bytes == sfx::encodeOgg(r.pcm)) << clip;
            const auto decoded = sfx::decodeOgg(bytes);
            ASSERT_TRUE(decoded) << clip;
            ASSERT_EQ(decoded->size(), r.pcm.size()) << clip;
            double signal = 0, noise = 0;
            for (size_t i = 0; i < r.pcm.size(); ++i) {
                signal += double(r.pcm[i]) * r.pcm[i];
                noise += std::pow(double((*decoded)[i]) - r.pcm[i], 2);
            }
            EXPECT_GE(10 * std::log10(signal / std::max(noise, 1.0)), 12.0) << clip;
            if (r.sound.loop) {
                // The seam of the decoded loop is no bigger a step than those near it.
                const auto& d = *decoded;
                int near = 0;
                for (size_t i = 1; i < 441; ++i)
                    near = std::max({near, std::abs(d[i] - d[i - 1]), std::abs(d[d.size() - i] - d[d.size() - i - 1])});
                EXPECT_LE(std::abs(d.front() - d.back()), near * 3 / 2 + 64) << clip;
            }
            ++compared;
            continue;
        }
        const auto built = sfx::readWav(dir + clip + ".wav");
        if (!built) continue;  // the asset target has not run in this build tree
        EXPECT_FALSE(streamed) << clip << " is music or a loop: it is built as Ogg Vorbis";
        EXPECT_EQ(*built, r.pcm) << clip;
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "no rendered sounds in " << BALL_ASSET_DIR;
}

// Coin, big coin and giant coin rise in brightness: more zero crossings per second
// in the loud part means more high-frequency content.
TEST(SoundSet, CoinsRiseInBrightness) {
    auto crossingsPerSecond = [](const std::vector<int16_t>& pcm) {
        int crossings = 0;
        for (size_t i = 1; i < pcm.size(); ++i)
            if ((pcm[i - 1] < 0) != (pcm[i] < 0)) ++crossings;
        return crossings * static_cast<double>(sfx::kSampleRate) / static_cast<double>(pcm.size());
    };
    const auto& set = renderedSet();
    const double coin = crossingsPerSecond(set.at("collectCoin_0").pcm);
    const double big = crossingsPerSecond(set.at("collectCoin_1").pcm);
    const double giant = crossingsPerSecond(set.at("collectCoin_2").pcm);
    EXPECT_LT(coin, big);
    EXPECT_LT(big, giant);
}

}  // namespace
