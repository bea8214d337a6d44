/*
 * Finds the value of a sweep at a given fraction of its time.
 */
#include "Sound.hpp"

#include <algorithm>
#include <cmath>

namespace sfx {

double Sweep::at(double t) const {
    if (points.empty()) return 0.0;
    if (points.size() == 1) return points.front();
    t = std::clamp(t, 0.0, 1.0);
    const double segments = static_cast<double>(points.size() - 1);
    if (curve == Curve::Step) {
        // Each value gets an equal share: with three points, t = 0.5 picks the second. The cap
        // covers t = 1.
        const auto i = std::min(points.size() - 1, static_cast<size_t>(t * static_cast<double>(points.size())));
        return points[i];
    }
    const double pos = t * segments;
    const auto i = std::min(points.size() - 2, static_cast<size_t>(pos));
    const double f = pos - static_cast<double>(i);
    const double a = points[i], b = points[i + 1];
    // Equal ratios in equal times: halfway from 100 to 400 is 200. Values of zero or below fall
    // through to the linear form.
    if (curve == Curve::Exp && a > 0.0 && b > 0.0) return a * std::pow(b / a, f);
    return a + (b - a) * f;
}

}  // namespace sfx
