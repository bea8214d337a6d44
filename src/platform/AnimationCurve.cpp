/*
 * Keeps keys sorted by time and evaluates the curve between them. Insertion and moving both go
 * through one sorted insert, and evaluation relies on that order for its binary search. Tangents
 * are stored in the keys, so smoothing has to be run again after a neighbouring key changes.
 */
#include "platform/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<CurveKey> keys) {
    // Going through addKey lets the list be given in any time order.
    for (const auto& k : keys) addKey(k);
}

int AnimationCurve::addKey(const CurveKey& key) {
    // After any keys of the same time, so keys given in order keep that order.
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const CurveKey& k) { return t < k.time; });
    // Insert first: it may reallocate, so begin() is read afterwards.
    auto at = keys_.insert(it, key);
    return int(at - keys_.begin());
}

// An index out of range returns -1 and leaves the curve unchanged.
int AnimationCurve::moveKey(int index, const CurveKey& key) {
    if (index < 0 || index >= length()) return -1;
    keys_.erase(keys_.begin() + index);
    return addKey(key);
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    const CurveKey& first = keys_.front();
    const CurveKey& last = keys_.back();
    if (t <= first.time) return first.value;
    if (t >= last.time) {
        float span = last.time - first.time;
        if (afterLast_ == AfterLast::Clamp || span <= 0.0f || !std::isfinite(t)) return last.value;
        // With keys at times 1 and 3, t = 6 becomes 1 + fmod(5, 2) = 2; t = 3 itself wraps to the
        // first key.
        t = first.time + std::fmod(t - first.time, span);
        if (t < first.time) t += span;
    }
    // First key with time > t: the segment is [i-1, i].
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    if (it == keys_.begin()) return first.value;
    // A NaN time fails every comparison and ends up here.
    if (it == keys_.end()) return last.value;
    const CurveKey& a = *(it - 1);
    const CurveKey& b = *it;
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    float s = (t - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float AnimationCurve::slope(size_t a, size_t b) const {
    float dt = keys_[b].time - keys_[a].time;
    // Keys at the same time give slope 0 instead of a division by zero.
    return dt > 0.0f ? (keys_[b].value - keys_[a].value) / dt : 0.0f;
}

void AnimationCurve::smoothTangents(int index, float weight) {
    if (index < 0 || index >= length() || keys_.size() < 2) return;
    size_t i = size_t(index);
    float m;
    if (i == 0)
        m = slope(0, 1);
    else if (i + 1 == keys_.size())
        m = slope(i - 1, i);
    else
        m = (1.0f + weight) * 0.5f * slope(i - 1, i) + (1.0f - weight) * 0.5f * slope(i, i + 1);
    // Equal tangents on both sides keep the curve free of a corner at this key.
    keys_[i].inTangent = m;
    keys_[i].outTangent = m;
}

}  // namespace platform
