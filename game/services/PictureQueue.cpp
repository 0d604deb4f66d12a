/*
 * Works through a first-in, first-out list of picture files during the frame update and hands each
 * result to its callback. Owners are held by reference and tested at their turn, so a vanished
 * owner costs no decoding.
 */
#include "game/services/PictureQueue.h"

#include <chrono>

#include "engine/core/Scene.h"

namespace game {

PictureQueue& PictureQueue::Instance(hf::Scene& scene) {
    return scene.singleInstance<PictureQueue>("PictureQueue");
}

void PictureQueue::awake() {
    scene().recordInstance(this);
    gameObject().setPersistent(true);
}

void PictureQueue::decode(const std::string& file, const hf::ImageDecode::Limits& limits, const hf::Component& owner,
                          Done done) {
    jobs_.push_back({file, limits, hf::Ref<hf::Component>(const_cast<hf::Component*>(&owner)), std::move(done)});
}

void PictureQueue::update() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool first = true;
    // A completion may queue the next picture; it is taken this frame too while time is left.
    while (!jobs_.empty()) {
        // The budget is tested between pictures, not during one. If each takes 4 ms, a second
        // starts at 4 ms and the loop stops at 8.
        if (!first && std::chrono::duration<double>(Clock::now() - start).count() >= kFrameBudgetSeconds) break;
        // The job leaves the queue before its callback runs, because the callback may add another.
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        if (!job.owner) continue;  // nobody waits for it any more
        first = false;
        PictureFile::State state = PictureFile::State::Missing;
        std::shared_ptr<const hf::Picture> picture = PictureFile::load(job.file, job.limits, &state);
        ++decoded_;
        if (job.owner && job.done) job.done(std::move(picture), state);
    }
}

}  // namespace game
