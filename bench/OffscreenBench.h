#pragma once
// OffscreenBench: the GL context of the rendered benchmarks (SDL's offscreen driver); a machine
// without one skips the benchmark, saying why.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/OffscreenContext.h"

class OffscreenBench {
public:
    // The context, or null once the benchmark is marked skipped.
    static std::unique_ptr<hf::OffscreenContext> contextOrSkip(benchmark::State& state) {
        std::string error;
        auto context = hf::OffscreenContext::create(error);
        if (!context) state.SkipWithError(("no GL context: " + error).c_str());
        return context;
    }
};
