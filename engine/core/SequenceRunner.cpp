/*
 * Drives coroutines as stacks of handles, with the innermost child on top. start() runs a new
 * sequence to its first wait, and resumeDue() continues the entries whose top wait is over; both
 * do it through advance(). depth_ counts the resumes under way: while it is above zero, a stop is
 * only noted, and the erasing of entries waits until it is back at zero.
 */
#include "engine/core/SequenceRunner.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace hf {

// Turns a duration into a clock value: at scaled time 10.0, a wait of 1.5 is due at 11.5. The
// clock is reached through the promise's runner, which therefore has to be set before the
// coroutine is first resumed.
void WaitSeconds::await_suspend(Sequence::Handle h) const {
    SequenceRunner* r = h.promise().runner;
    double now = r ? (realtime ? r->realNow() : r->scaledNow()) : 0.0;
    h.promise().wait = {realtime ? SequenceWait::Kind::RealtimeUntil : SequenceWait::Kind::ScaledUntil,
                        now + static_cast<double>(seconds),
                        {}};
}

SequenceRunner::~SequenceRunner() {
    for (Entry& e : entries_) destroy(e);
}

double SequenceRunner::scaledNow() const {
    return time_.timeAsDouble;
}
double SequenceRunner::realNow() const {
    return time_.unscaledTimeAsDouble;
}

SequenceHandle SequenceRunner::start(Component& owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return 0;
    h.promise().runner = this;
    Entry e;
    e.id = nextId_++;
    e.owner = &owner;
    e.stack.push_back(h);
    ++depth_;
    bool alive = advance(e);
    // Has to be asked before the lists are cleared below: this entry is not in entries_ yet, so
    // they are the only trace of a stop made during its first stretch. Such a stop also makes
    // start() return 0.
    bool stopped = stopRequested(e);
    --depth_;
    if (depth_ == 0) {
        pendingStops_.clear();
        pendingOwnerStops_.clear();
    }
    if (!alive || stopped) {
        destroy(e);
        prune();
        return 0;
    }
    SequenceHandle id = e.id;
    entries_.push_back(std::move(e));
    prune();
    return id;
}

// Loops so that no frame is lost between parent and child: with parent and child on the stack, a
// child that finishes is popped and the parent resumes in the same call. True means the entry is
// suspended at a wait or was asked to stop; false means the caller should destroy it.
bool SequenceRunner::advance(Entry& e) {
    while (!e.stack.empty()) {
        Sequence::Handle h = e.stack.back();
        h.resume();
        if (stopRequested(e)) return true;  // caller tears it down now that it is suspended
        // An exception in a child is not handed to the parent that awaits it: it is logged, and
        // the false return ends the whole stack.
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& ex) {
                Log::error("sequence", std::string("a timed sequence failed: ") + ex.what());
            } catch (...) {
                Log::error("sequence", "a timed sequence failed");
            }
            return false;
        }
        if (h.done()) {
            // final_suspend() leaves a finished coroutine suspended, so its frame is still there
            // to be asked and must be freed here.
            h.destroy();
            e.stack.pop_back();
            if (e.stack.empty()) return false;
            continue;  // the parent goes on from its co_await at once
        }
        auto& p = h.promise();
        if (p.wait.kind == SequenceWait::Kind::Child && p.child) {
            // Taken out of the promise so that the stack alone holds the child and frees it once.
            Sequence::Handle c = std::exchange(p.child, {});
            c.promise().runner = this;
            e.stack.push_back(c);
            continue;  // a child starts at once
        }
        return true;
    }
    return false;
}

bool SequenceRunner::ready(const SequenceWait& w) const {
    switch (w.kind) {
        case SequenceWait::Kind::NextFrame: return true;
        // The small allowance ends a wait whose clock falls a rounding error short, such as
        // 11.4999999999 against 11.5.
        case SequenceWait::Kind::ScaledUntil: return scaledNow() >= w.until - 1e-9;
        case SequenceWait::Kind::RealtimeUntil: return realNow() >= w.until - 1e-9;
        case SequenceWait::Kind::Condition: return !w.ready || w.ready();
        case SequenceWait::Kind::Child: return false;
    }
    return true;
}

void SequenceRunner::resumeDue() {
    // Index loop: sequences may start others (appended) while this runs; those wait a frame.
    std::size_t n = entries_.size();
    ++depth_;
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        if (entries_[i].stopped || entries_[i].stack.empty()) continue;
        if (!ready(entries_[i].stack.back().promise().wait)) continue;
        // advance() may push new entries (reallocating), so work on a moved-out copy.
        Entry e = std::move(entries_[i]);
        // Marks the emptied slot so that stop(), count() and running() pass over it while e runs.
        // Moving e back later also restores its unset mark.
        entries_[i].stopped = true;
        bool alive = advance(e);
        if (!alive || stopRequested(e)) {
            destroy(e);
        } else {
            entries_[i] = std::move(e);
        }
    }
    --depth_;
    if (depth_ == 0) {
        pendingStops_.clear();
        pendingOwnerStops_.clear();
    }
    prune();
}

bool SequenceRunner::stopRequested(const Entry& e) const {
    return std::find(pendingStops_.begin(), pendingStops_.end(), e.id) != pendingStops_.end() ||
           std::any_of(pendingOwnerStops_.begin(), pendingOwnerStops_.end(),
                       [&](const auto& s) { return s.first == e.owner && e.id <= s.second; });
}

void SequenceRunner::stop(SequenceHandle handle) {
    if (handle == 0) return;
    if (depth_ > 0) pendingStops_.push_back(handle);
    for (Entry& e : entries_) {
        if (e.id == handle && !e.stopped) {
            e.stopped = true;
            if (depth_ == 0) destroy(e);
        }
    }
    if (depth_ == 0) prune();
}

void SequenceRunner::stopAll(const Component& owner) {
    // Noting the last id given out spares later sequences of the same owner: with nextId_ at 8
    // this stores 7, so a sequence started afterwards as 8 keeps running.
    if (depth_ > 0) pendingOwnerStops_.emplace_back(&owner, nextId_ - 1);
    for (Entry& e : entries_) {
        if (e.owner == &owner && !e.stopped) {
            e.stopped = true;
            if (depth_ == 0) destroy(e);
        }
    }
    if (depth_ == 0) prune();
}

bool SequenceRunner::running(SequenceHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == handle && !e.stopped; });
}

std::size_t SequenceRunner::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void SequenceRunner::destroy(Entry& e) {
    // Never destroy a coroutine that is on the call stack right now: it is marked stopped and
    // torn down once it suspends (see advance()).
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) {
        // Goes innermost first, so a child's locals are gone before the parent's, which they may
        // refer to.
        if (*it) it->destroy();
    }
    e.stack.clear();
}

void SequenceRunner::prune() {
    // Erasing during a resume would shift the entries under the index loop in resumeDue().
    if (depth_ != 0) return;
    for (Entry& e : entries_)
        if (e.stopped && !e.stack.empty()) destroy(e);
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stack.empty(); }),
                   entries_.end());
}

}  // namespace hf
