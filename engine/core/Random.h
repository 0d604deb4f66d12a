#pragma once
// Random: the game's uniform random source. Integer ranges include both ends. Seedable, and
// tests may queue the exact draws that the next calls return.

#include <cstdint>
#include <deque>
#include <random>

namespace hf {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : rng_(seed) {}
    void seed(std::uint32_t seed) { rng_.seed(seed); }

    // Uniform integer in [lo, hi], both ends included (lo > hi is read as [hi, lo]).
    int range(int lo, int hi);
    // Uniform float in [lo, hi).
    float rangeFloat(float lo, float hi);
    // Uniform float in [0, 1).
    float value() { return rangeFloat(0.0f, 1.0f); }

    // Test hook: the next range() calls return these values (clamped into the asked range).
    void queueDraws(std::initializer_list<int> draws) { queued_.insert(queued_.end(), draws); }
    std::size_t queuedDraws() const { return queued_.size(); }

private:
    std::mt19937 rng_;
    std::deque<int> queued_;
};

}  // namespace hf
