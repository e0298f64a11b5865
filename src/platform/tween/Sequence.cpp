// Sequences: children at fixed times of one timeline, driven in time order.
#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"

namespace engine {
namespace detail {

void SequenceCore::ReleaseResources() {
    TweenCore::ReleaseResources();
    // The entries themselves stay in the vector and only lose what they hold, so a loop over them
    // further up the call stack keeps valid indices.
    for (auto& e : entries_) {
        if (e.child) e.child->ReleaseResources();
        e.fn.reset();
    }
}

bool SequenceCore::CanBuild(const char* what) const {
    if (killed_) return false;
    // Building must end here: Startup sorts the entries and derives the boundaries from them, and
    // a parent sequence has already counted this one's length into its own duration.
    if (everUpdated_ || startedUp_ || nested_) {
        Log::Warningf("Sequence: {} after the sequence started or joined another sequence; ignored", what);
        return false;
    }
    return true;
}

// Changes the child only after every check has passed. Callers test CanBuild first, so a refused
// build never leaves a tween marked as nested.
bool SequenceCore::Adopt(const std::shared_ptr<TweenCore>& child, const char* what) {
    if (!child || child->killed_) return false;  // an ended tween adds nothing
    if (child.get() == this) {
        Log::Warningf("Sequence: {} of the sequence to itself; ignored", what);
        return false;
    }
    if (child->nested_) {
        Log::Warningf("Sequence: {} of a tween that already belongs to a sequence; ignored", what);
        return false;
    }
    if (child->everUpdated_ || child->startFired_) {
        Log::Warningf("Sequence: {} of a tween that already started; ignored", what);
        return false;
    }
    child->nested_ = true;
    child->parent_ = this;
    child->playing_ = true;
    return true;
}

// The sequence grows to cover the child's delay and all its loops: at = 1, delay 0.5 and a full
// duration of 2 make it at least 3.5 long. An endless child makes the duration infinite, which
// ApplyAt handles apart.
void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& child, const char* what) {
    if (!CanBuild(what) || !Adopt(child, what)) return;
    // Written as a negated test so that NaN also becomes 0.
    if (!(at >= 0)) at = 0;
    entries_.push_back({at, child, nullptr});
    duration_ = std::max(duration_, at + child->delay + child->FullDuration());
    lastInsertAt_ = at;
}

// Entries, duration and the last insert time must move together, or later additions would land at
// the wrong time.
void SequenceCore::Shift(double by) {
    for (auto& e : entries_) e.at += by;
    duration_ += by;
    lastInsertAt_ += by;
}

void SequenceCore::Prepend(const std::shared_ptr<TweenCore>& child) {
    if (!CanBuild("Prepend") || !Adopt(child, "Prepend")) return;
    // A child with delay 0.5 and full duration 1 moves everything else back by 1.5, so a sequence
    // of 2 becomes 3.5 long.
    const double len = child->delay + child->FullDuration();
    Shift(len);
    entries_.insert(entries_.begin(), Entry{0, child, nullptr});
    duration_ = std::max(duration_, len);
    lastInsertAt_ = 0;
}

void SequenceCore::AppendInterval(double d) {
    if (!CanBuild("AppendInterval") || !(d > 0)) return;
    // An interval has no entry of its own; it is only extra length at the end.
    duration_ += d;
}

void SequenceCore::PrependInterval(double d) {
    if (!CanBuild("PrependInterval") || !(d > 0)) return;
    Shift(d);
}

void SequenceCore::InsertCallback(double at, TweenCallback fn) {
    if (!CanBuild("a callback") || !fn) return;
    if (!(at >= 0)) at = 0;
    entries_.push_back({at, nullptr, std::make_shared<TweenCallback>(std::move(fn))});
    duration_ = std::max(duration_, at);
}

// Going in at the front puts this callback before others already at 0: after prepending A and then
// B, B fires first.
void SequenceCore::PrependCallback(TweenCallback fn) {
    if (!CanBuild("PrependCallback") || !fn) return;
    entries_.insert(entries_.begin(), Entry{0, nullptr, std::make_shared<TweenCallback>(std::move(fn))});
}

bool SequenceCore::Startup() {
    // The sort must be stable, since entries at the same time run in the order in which they were
    // added or prepended.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.at < b.at; });
    bounds_.clear();
    for (const auto& e : entries_) {
        bounds_.push_back(e.at);
        if (e.child) {
            bounds_.push_back(e.at + e.child->delay);
            const double end = e.at + e.child->delay + e.child->FullDuration();
            // An endless child has no end to stop at.
            if (std::isfinite(end)) bounds_.push_back(end);
        }
    }
    std::sort(bounds_.begin(), bounds_.end());
    bounds_.erase(std::unique(bounds_.begin(), bounds_.end()), bounds_.end());
    // Entry times are never below 0, so -1 lies before all of them and lets a callback at 0 fire
    // on the first step.
    lastT_ = -1;
    return true;
}

// Moves every child to its local time, t - e.at, which is negative for one that is not due yet.
// False means that the guard failed or the sequence was killed on the way, and callers must stop
// at once.
bool SequenceCore::Step(double t, double inc, bool callbacks, bool forward, const Guard& g) {
    const double prev = lastT_;
    lastT_ = t;
    lastInc_ = inc;
    if (forward) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            if (e.child) {
                // Copy: a callback of the child may clear the entries (ReleaseResources).
                std::shared_ptr<TweenCore> c = e.child;
                if (!c->DriveTo(t - e.at, inc, callbacks, g)) return false;
            } else if (callbacks && prev < e.at && e.at <= t) {
                // The copy keeps the function alive while it runs, as ReleaseResources resets the
                // entry's own pointer.
                CallbackPtr fn = e.fn;
                Fire(fn);
                if (!g.ok()) return false;
            }
            if (killed_) return false;
        }
    } else {
        // Going backward, later entries are driven first, so the earliest has the last word where
        // several write the same property. Callback entries are skipped.
        for (std::size_t i = entries_.size(); i-- > 0;) {
            const Entry& e = entries_[i];
            if (!e.child) continue;
            std::shared_ptr<TweenCore> c = e.child;
            if (!c->DriveTo(t - e.at, inc, callbacks, g)) return false;
            if (killed_) return false;
        }
    }
    return g.ok() && !killed_;
}

// Splits a jump in time at every boundary it crosses, so a long frame still ends one child before
// the next begins. With boundaries 0, 1 and 3, going from 0.5 to 4 steps at 1, 3 and 4; going back
// from 4 to 0.5 steps at 3, 1 and 0.5.
bool SequenceCore::DriveChildren(double t, double inc, bool callbacks, const Guard& g) {
    const double from = lastT_;
    if (t == from && inc == lastInc_) return true;
    if (t >= from) {
        for (auto it = std::upper_bound(bounds_.begin(), bounds_.end(), from); it != bounds_.end() && *it < t;
             ++it)
            if (!Step(*it, inc, callbacks, true, g)) return false;
        return Step(t, inc, callbacks, true, g);
    }
    // Backward: boundaries strictly between t and from, latest first.
    auto hi = std::lower_bound(bounds_.begin(), bounds_.end(), from);
    while (hi != bounds_.begin()) {
        --hi;
        if (*hi <= t) break;
        if (!Step(*hi, inc, callbacks, false, g)) return false;
    }
    return Step(t, inc, callbacks, false, g);
}

bool SequenceCore::ApplyAt(double loopPos, int loopIndex, double parentRuns, bool callbacks, const Guard& g) {
    const double d = duration_;
    double t = 0;
    if (std::isinf(d)) {
        t = loopPos;  // an endless child: plain time, no ease
    } else if (d > 0) {
        // The clamp holds back eases that overshoot: with d = 4, an eased progress of 1.1 would
        // give 4.4 and becomes 4.
        t = std::clamp(static_cast<double>(EaseAt(ProgressAt(loopPos, loopIndex))) * d, 0.0, d);
    }
    return DriveChildren(t, Increments(parentRuns, loopIndex), callbacks, g);
}

bool SequenceCore::RewindValues(double, const Guard& g) {
    if (!startedUp_) return true;
    // Going to -1 rather than 0 puts the clock before the callbacks at 0, so they fire again on
    // the next forward run.
    return DriveChildren(-1, lastInc_, false, g);
}

bool SequenceCore::PrepareNextLoop(int, double, const Guard& g) {
    if (loopType == LoopType::Yoyo) return true;  // the next loop plays back from the end
    // Callbacks are off for this jump; it only resets the children for the next pass.
    return DriveChildren(-1, lastInc_, false, g);
}

bool SequenceCore::PrepareLoopBackward(int loopIndex, double parentRuns, const Guard& g) {
    if (loopType == LoopType::Yoyo) return true;
    // Going back into an earlier restart loop: its children stand at their ends.
    return DriveChildren(duration_, Increments(parentRuns, loopIndex), false, g);
}

void SequenceCore::KillChildren(bool fire) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i >= entries_.size()) break;
        // Holding a copy and going by index keeps the loop valid if killing a child changes the
        // entries.
        std::shared_ptr<TweenCore> c = entries_[i].child;
        if (!c || c->killed_) continue;
        if (fire)
            c->Kill(false);
        else
            c->KillSilently();
    }
}

// Returns how many tweens were killed. A nested sequence whose own target matches counts as one
// and is not searched; any other is searched in turn.
int SequenceCore::KillChildrenOf(const Object* t, bool complete) {
    int n = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::shared_ptr<TweenCore> c = entries_[i].child;
        if (!c || c->killed_) continue;
        if (c->target == t) {
            // A child cannot complete on its own: it stops where it is.
            (void)complete;
            c->Kill(false);
            ++n;
        } else if (auto* s = c->AsSequence()) {
            n += s->KillChildrenOf(t, complete);
        }
    }
    return n;
}

}  // namespace detail

namespace {
// Null for an empty handle or a killed core, which turns the builder calls below into no-ops that
// can still be chained.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& c) {
    return c && !c->killed_ ? c->AsSequence() : nullptr;
}
}  // namespace

Sequence& Sequence::Append(const TweenHandle& t) {
    if (auto* s = AsSequence(core_)) s->Append(t.core());
    return *this;
}
Sequence& Sequence::Join(const TweenHandle& t) {
    if (auto* s = AsSequence(core_)) s->Join(t.core());
    return *this;
}
// Calls may come in any time order, because Startup sorts the entries.
Sequence& Sequence::Insert(float at, const TweenHandle& t) {
    if (auto* s = AsSequence(core_)) s->Insert(at, t.core(), "Insert");
    return *this;
}
Sequence& Sequence::Prepend(const TweenHandle& t) {
    if (auto* s = AsSequence(core_)) s->Prepend(t.core());
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = AsSequence(core_)) s->AppendInterval(seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = AsSequence(core_)) s->PrependInterval(seconds);
    return *this;
}
// If the sequence is gone, fn is dropped without being run.
Sequence& Sequence::AppendCallback(TweenCallback fn) {
    if (auto* s = AsSequence(core_)) s->AppendCallback(std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, TweenCallback fn) {
    if (auto* s = AsSequence(core_)) s->InsertCallback(at, std::move(fn));
    return *this;
}
Sequence& Sequence::PrependCallback(TweenCallback fn) {
    if (auto* s = AsSequence(core_)) s->PrependCallback(std::move(fn));
    return *this;
}

}  // namespace engine
