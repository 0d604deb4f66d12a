// The desktop program: parses the command line, sets up the engine and the game's scenes, and
// runs frames (headless for now) until the frame budget is spent or the game quits.

#include <cstdio>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/scenes/SceneList.h"
#include "game/state/SCENENUM.h"

#ifndef HF_VERSION
#define HF_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    app::CommandLine cl;
    if (auto err = app::CommandLine::parse(argc, argv, cl)) {
        std::fprintf(stderr, "%s\n", err->c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(app::CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("hoopflick %s\n", HF_VERSION);
        return 0;
    }

    hf::EngineConfig config;
    config.dataDir = cl.dataDir;
    config.headless = true;  // the window arrives with the renderer
    if (cl.seedGiven) config.seed = cl.seed;
    auto engine = std::make_unique<hf::Engine>(config);
    game::registerScenes(engine->scenes());

    if (auto err = app::GameOptions::attachHost(*engine, cl)) {
        std::fprintf(stderr, "%s\n", err->c_str());
        return 2;
    }

    int first = cl.scene >= 0 ? cl.scene : game::Scene_Intro;
    if (!engine->scenes().has(first)) {
        std::fprintf(stderr, "hoopflick: scene %d is not part of this build\n", first);
        return 2;
    }
    engine->scenes().loadNow(first);

    const float frameSeconds = 1.0f / 60.0f;
    long long budget = cl.frames >= 0 ? cl.frames : 600;
    for (long long f = 0; f < budget && !engine->quitRequested(); ++f) engine->frame(frameSeconds);
    if (auto err = app::GameOptions::writeState(*engine, cl)) {
        std::fprintf(stderr, "%s\n", err->c_str());
        return 2;
    }
    return 0;
}
