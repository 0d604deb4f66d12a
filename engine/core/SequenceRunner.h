#pragma once
// SequenceRunner: owns every running timed sequence, resumes those whose wait is over once per
// frame, and ends them when their owner stops them or its object is deactivated or destroyed.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Sequence.h"

namespace hf {

class Component;
struct Time;

class SequenceRunner {
public:
    explicit SequenceRunner(const Time& time) : time_(time) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the sequence at once up to its first wait (as a started sequence does), then keeps it.
    // Returns 0 when it finished without waiting.
    SequenceHandle start(Component& owner, Sequence sequence);
    void stop(SequenceHandle handle);
    void stopAll(const Component& owner);
    bool running(SequenceHandle handle) const;
    std::size_t count() const;

    // Frame step: resume every sequence whose wait is over.
    void resumeDue();

    // Time values the awaiters compare against.
    double scaledNow() const;
    double realNow() const;

private:
    struct Entry {
        SequenceHandle id = 0;
        Component* owner = nullptr;
        std::vector<Sequence::Handle> stack;  // root first, innermost running child last
        bool stopped = false;
    };
    bool ready(const SequenceWait& w) const;
    bool stopRequested(const Entry& e) const;
    // Resumes the innermost coroutine and unwinds finished children. Returns false when done.
    bool advance(Entry& e);
    static void destroy(Entry& e);
    void prune();

    const Time& time_;
    std::vector<Entry> entries_;
    SequenceHandle nextId_ = 1;
    int depth_ = 0;  // nested resumes (a sequence starting or stopping another)
    // Stops asked for while a sequence runs; applied to the running one when it suspends.
    std::vector<SequenceHandle> pendingStops_;
    std::vector<std::pair<const Component*, SequenceHandle>> pendingOwnerStops_;  // owner, last id then
};

}  // namespace hf
