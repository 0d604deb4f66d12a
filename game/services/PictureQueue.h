#pragma once
// PictureQueue: decodes the services' picture files (PictureFile) a few a frame, in the order
// asked, within a per-frame time budget: at least one picture a frame, more while the frame's
// decoding has taken less than kFrameBudgetSeconds. With every picture's size capped, no frame
// waits long for pictures however many a server lists. (One thread, as the engine and the web
// page have: the work is spread over frames rather than moved off the main thread.)
// One per run, on the object "PictureQueue" kept across scene changes; a request whose owner is
// gone by its turn is dropped undecoded.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/PictureFile.h"

namespace hf {
class Scene;
}

namespace game {

class PictureQueue : public hf::Component {
public:
    static constexpr double kFrameBudgetSeconds = 0.006;
    using Done = std::function<void(std::shared_ptr<const hf::Picture> picture, PictureFile::State state)>;

    static PictureQueue& Instance(hf::Scene& scene);

    // Queues `file` for decoding within `limits`; `done` runs in a later update (this frame's,
    // when the queue's turn has not come yet), unless `owner` is gone by then.
    void decode(const std::string& file, const hf::ImageDecode::Limits& limits, const hf::Component& owner, Done done);
    std::size_t waiting() const { return jobs_.size(); }
    // Pictures decoded this run (what a test or a benchmark reads).
    int decoded() const { return decoded_; }

protected:
    void awake() override;
    void update() override;

private:
    struct Job {
        std::string file;
        hf::ImageDecode::Limits limits;
        hf::Ref<hf::Component> owner;
        Done done;
    };
    std::deque<Job> jobs_;
    int decoded_ = 0;
};

}  // namespace game
