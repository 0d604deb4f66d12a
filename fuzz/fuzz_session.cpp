// A session recording replayed into the real game on the main menu: any bytes are refused or
// replay up to their last whole frame (at most kFrames of them) with no crash and no undefined
// behaviour; the recorded data folder is written only as plain files inside its own folder.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/record/SessionReader.h"
#include "engine/record/SessionReplayer.h"
#include "fuzz/FuzzWorld.h"
#include "game/host/EntryPoints.h"

namespace {
constexpr int kFrames = 600;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto engine = fuzz::mainMenuEngine();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Whatever build the header names is taken as this one's, so the replay itself is reached.
    std::string build;
    {
        hf::SessionReader probe(bytes);
        if (auto header = probe.next()) build = header->build;
    }
    std::string error;
    auto replayer = hf::SessionReplayer::open(std::make_unique<hf::SessionReader>(bytes), build, &error);
    if (!replayer) {
        fuzz::check(!error.empty(), "a refused recording says why");
        return 0;
    }
    const auto folder = fuzz::dataDir() / "restored";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (replayer->restoreFiles(folder, &error)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            fuzz::check(entry.is_regular_file() && hf::SessionRecord::plainFileName(entry.path().filename().string()),
                        "restored files are plain files with plain names");
    }
    hf::Engine& e = *engine;
    hf::SessionReplayer::Hooks hooks;
    hooks.post = [&e](const hf::NamedCall& call) { game::EntryPoints::postNamed(e, call); };
    replayer->attach(e, std::move(hooks));
    replayer->toStart();
    int frames = 0;
    while (frames < kFrames) {
        auto step = replayer->nextFrame();
        if (!step) break;
        fuzz::check(*step >= 0 && *step <= hf::SessionRecord::kMaxStepSeconds, "steps are in range");
        e.frame(*step);
        ++frames;
    }
    fuzz::check(replayer->frames() == static_cast<std::uint64_t>(frames), "every step handed out ran");
    return 0;
}
