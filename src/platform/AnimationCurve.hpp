#pragma once
// A curve of keys (time, value, in/out tangent as slopes dv/dt) joined by cubic
// Hermite segments. Before the first key it holds the first value; after the
// last it holds the last value, or, in Repeat mode, starts over from the first
// key. Evaluation is float32 throughout, so the game's numbers repeat exactly.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace platform {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    CurveKey() = default;
    /// A key with zero tangents, as keys made in code get by default.
    CurveKey(float t, float v) : time(t), value(v) {}
    CurveKey(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    enum class AfterLast { Clamp, Repeat };

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<CurveKey> keys);

    /// Inserts a key keeping the keys sorted by time; returns its index.
    int addKey(const CurveKey& key);
    int addKey(float time, float value) { return addKey(CurveKey(time, value)); }
    /// Replaces key i (re-sorted when its time moves past a neighbour); returns its new index.
    int moveKey(int index, const CurveKey& key);
    void clear() { keys_.clear(); }

    int length() const { return int(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    const CurveKey& key(int index) const { return keys_[std::size_t(index)]; }
    const std::vector<CurveKey>& keys() const { return keys_; }
    /// Time of the last key (0 without keys).
    float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    void setAfterLast(AfterLast mode) { afterLast_ = mode; }
    AfterLast afterLast() const { return afterLast_; }

    /// Value at time t; 0 without keys.
    float evaluate(float t) const;

    /// Sets key i's tangents from its neighbouring segments. At the first or last
    /// key both tangents become the slope of the one segment there (the weight
    /// does not matter); an inner key gets (1+w)/2 of the incoming slope plus
    /// (1-w)/2 of the outgoing one.
    void smoothTangents(int index, float weight);

private:
    float slope(std::size_t a, std::size_t b) const;

    std::vector<CurveKey> keys_;
    AfterLast afterLast_ = AfterLast::Clamp;
};

}  // namespace platform
