/*
 * Draws uniform numbers from one generator; queued integers are used up first and leave its state
 * untouched.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace hf {

int Random::range(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    if (!queued_.empty()) {
        int v = queued_.front();
        queued_.pop_front();
        return std::clamp(v, lo, hi);
    }
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

float Random::rangeFloat(float lo, float hi) {
    if (lo == hi) return lo;
    if (lo > hi) std::swap(lo, hi);
    float v = std::uniform_real_distribution<float>(lo, hi)(rng_);
    // Rounding can yield hi itself, which the half-open range excludes.
    return v >= hi ? lo : v;
}

}  // namespace hf
