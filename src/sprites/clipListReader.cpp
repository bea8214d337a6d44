/*
 * Turns clip list text into a clipList, checking the type and range of each field it reads.
 * readClipList() handles the top level and hands every clip to readClip(), which relies on the two
 * integer helpers. The first problem stops the reading, and no partial list is returned. Unknown
 * keys are ignored.
 */
#include "sprites/clipListReader.hpp"

#include "sprites/atlasJson.hpp"

namespace game {
namespace {

// Longest clip a list may describe; a longer range is a typo, not art.
constexpr int64_t kMaxFrames = 10000;
// Lies well inside int32_t, so the narrowing casts keep the value and a loop counter can step past
// the last frame without overflow.
constexpr int64_t kMaxValue = int64_t(1) << 30;

bool readInt32(const atlasJson& v, int32_t& out) {
    if (!v.is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned. They are compared as such, because a
    // huge one could turn negative when read as int64_t.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(kMaxValue)) return false;
        out = int32_t(v.get<uint64_t>());
        return true;
    }
    int64_t i = v.get<int64_t>();
    if (i < -kMaxValue || i > kMaxValue) return false;
    out = int32_t(i);
    return true;
}

bool readIntArray(const atlasJson& v, std::vector<int32_t>& out) {
    // The size is checked before reserve(), so an overlong array costs no further memory.
    if (!v.is_array() || int64_t(v.size()) > kMaxFrames) return false;
    out.clear();
    out.reserve(v.size());
    for (const auto& e : v) {
        int32_t i = 0;
        if (!readInt32(e, i)) return false;
        out.push_back(i);
    }
    return true;
}

// Returns null on success, otherwise a literal phrase that completes "clip 3 ...". A clip with
// neither "frames" nor "frameRange" is accepted and has no frames.
const char* readClip(const atlasJson& c, movieClip& clip) {
    if (!c.is_object()) return "is not an object";
    auto name = c.find("clipName");
    if (name == c.end() || !name->is_string()) return "has no \"clipName\" string";
    clip.clipName = name->get<std::string>();
    auto image = c.find("imageFileName");
    if (image == c.end() || !image->is_string()) return "has no \"imageFileName\" string";
    clip.imageFileName = image->get<std::string>();

    auto frames = c.find("frames");
    auto range = c.find("frameRange");
    if (frames != c.end() && range != c.end()) return "has both \"frames\" and \"frameRange\"";
    if (frames != c.end()) {
        if (!readIntArray(*frames, clip.frames)) return "has a \"frames\" entry that is not an integer array";
    } else if (range != c.end()) {
        std::vector<int32_t> fl;
        // The size test must come before the entries are used. The subtraction is 64-bit because
        // -2^30 to 2^30 spans 2^31, too much for int32_t. [0, 9999] passes with 10000 frames; [0,
        // 10000] does not.
        if (!readIntArray(*range, fl) || fl.size() != 2 || fl[0] > fl[1] || int64_t(fl[1]) - fl[0] >= kMaxFrames)
            return "has a \"frameRange\" that is not [first, last] with first <= last";
        for (int32_t f = fl[0]; f <= fl[1]; ++f) clip.frames.push_back(f);
    }
    if (auto ev = c.find("eventInts"); ev != c.end())
        if (!readIntArray(*ev, clip.eventInts)) return "has an \"eventInts\" entry that is not an integer array";
    if (auto fps = c.find("framesPerSeconds"); fps != c.end())
        if (!readInt32(*fps, clip.framesPerSeconds) || clip.framesPerSeconds <= 0)
            return "has a \"framesPerSeconds\" that is not a positive integer";
    return nullptr;
}

}  // namespace

std::optional<clipList> readClipList(std::string_view text, std::string& error) {
    atlasJson doc = atlasJson::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    clipList list;
    auto jf = doc.find("jsonFile");
    if (jf == doc.end() || !jf->is_string()) {
        error = "no \"jsonFile\" string";
        return std::nullopt;
    }
    list.jsonFile = jf->get<std::string>();
    if (auto ppu = doc.find("pixelsPerUnit"); ppu != doc.end())
        if (!readInt32(*ppu, list.pixelsPerUnit) || list.pixelsPerUnit <= 0) {
            error = "\"pixelsPerUnit\" is not a positive integer";
            return std::nullopt;
        }
    auto clips = doc.find("clips");
    if (clips == doc.end() || !clips->is_array()) {
        error = "no \"clips\" array";
        return std::nullopt;
    }
    list.clips.reserve(clips->size());
    for (size_t i = 0; i < clips->size(); ++i) {
        // A new clip each round keeps optional values and frames of one clip from leaking into the
        // next.
        movieClip clip;
        if (const char* problem = readClip((*clips)[i], clip)) {
            error = "clip " + std::to_string(i) + " " + problem;
            return std::nullopt;
        }
        list.clips.push_back(std::move(clip));
    }
    return list;
}

}  // namespace game
