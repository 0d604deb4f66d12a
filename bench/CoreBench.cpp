// Frame cost of the bare engine with many updating components (a floor for scene benchmarks).

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {
class Spinner : public hf::Component {
protected:
    void update() override { transform().rotate({0, 90.0f * engine().time().deltaTime, 0}); }
};
}  // namespace

static void BM_EmptyFrameWith200Components(benchmark::State& state) {
    hf::EngineConfig c;
    c.dataDir = std::filesystem::temp_directory_path() / "hoopflick-bench";
    hf::Engine engine(c);
    for (int i = 0; i < 200; ++i) engine.scene().createObject(std::to_string(i)).addComponent<Spinner>();
    for (auto _ : state) engine.frame(1.0f / 60);
}
BENCHMARK(BM_EmptyFrameWith200Components);
