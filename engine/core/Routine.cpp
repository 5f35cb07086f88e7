#include "engine/core/Routine.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

namespace {

void Queue(Routine::Handle handle, RoutineWait wait) {
    wait.frameQueued = Time::frameCount;
    handle.promise().wait = std::move(wait);
}

bool WaitHolds(const RoutineWait& wait) {
    if (Time::frameCount <= wait.frameQueued) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::ScaledSeconds:
            return Time::time >= wait.until - 1e-9;
        case RoutineWait::Kind::RealtimeSeconds:
            return Time::realtimeSinceStartup >= wait.until - 1e-9;
        case RoutineWait::Kind::Until:
            return !wait.predicate || wait.predicate();
        case RoutineWait::Kind::Child:
            return false;  // the child's own wait decides
    }
    return true;
}

void Report(Routine::Handle handle) {
    if (!handle.promise().error) return;
    try {
        std::rethrow_exception(handle.promise().error);
    } catch (const std::exception& error) {
        Log::Error(std::string("A routine stopped on an error: ") + error.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown error");
    }
}

// Destroys a routine frame and every child it awaits.
void DestroyChain(Routine::Handle handle) {
    while (handle) {
        Routine::Handle child = handle.promise().child;
        handle.destroy();
        handle = child;
    }
}

}  // namespace

bool Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
    Handle child = Release();
    child.resume();
    if (child.done()) {
        Report(child);
        child.destroy();
        return false;  // carry on at once
    }
    awaiting.promise().child = child;
    awaiting.promise().wait.kind = RoutineWait::Kind::Child;
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::ScaledSeconds;
    wait.until = Time::time + seconds;
    Queue(handle, std::move(wait));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::RealtimeSeconds;
    wait.until = Time::realtimeSinceStartup + seconds;
    Queue(handle, std::move(wait));
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    Queue(handle, RoutineWait{});
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Until;
    wait.predicate = predicate;
    Queue(handle, std::move(wait));
}

struct RoutineScheduler::Impl {
    struct Entry {
        std::uint64_t id;
        Ref<Component> host;
        const Component* hostKey;
        Routine::Handle top;
        bool running = false;
        bool stopped = false;
    };
    // In start order; a removed entry leaves a hole (top empty) until the
    // next compaction, so that removing and finding stay constant-time and a
    // frame's routines are stepped in time linear in their number.
    std::vector<Entry> entries;
    std::unordered_map<std::uint64_t, std::size_t> positions;
    std::unordered_map<const Component*, std::vector<std::uint64_t>> idsOfHost;
    std::size_t holes = 0;
    std::uint64_t nextId = 0;
    // The ids a tick walks, kept between ticks so that a frame allocates nothing.
    std::vector<std::uint64_t> spareIds;

    Entry* FindEntry(std::uint64_t id) {
        const auto found = positions.find(id);
        return found == positions.end() ? nullptr : &entries[found->second];
    }

    void Add(Entry entry) {
        positions[entry.id] = entries.size();
        idsOfHost[entry.hostKey].push_back(entry.id);
        entries.push_back(std::move(entry));
    }

    // Closes the holes once they outnumber the live entries: amortised constant time.
    void CompactWhenSparse() {
        if (holes == 0 || holes * 2 < entries.size()) return;
        entries.erase(
            std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.top; }),
            entries.end());
        holes = 0;
        positions.clear();
        idsOfHost.clear();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            positions[entries[i].id] = i;
            idsOfHost[entries[i].hostKey].push_back(entries[i].id);
        }
    }

    // Resumes the innermost awaited routine when its wait holds; finished
    // children hand control back to their parent at once.
    // Returns true when the whole chain has finished.
    // The chain is walked through the child links rather than copied, so a
    // step allocates nothing.
    static bool Step(Routine::Handle top) {
        Routine::Handle current = top;
        while (current.promise().child) current = current.promise().child;
        if (!WaitHolds(current.promise().wait)) return false;
        while (true) {
            current.resume();
            if (!current.done()) return false;
            Report(current);
            if (current == top) return true;
            Routine::Handle parent = top;
            while (parent.promise().child != current) parent = parent.promise().child;
            current.destroy();
            parent.promise().child = {};
            current = parent;
        }
    }

    void Remove(std::uint64_t id) {
        Entry* entry = FindEntry(id);
        if (!entry) return;
        Routine::Handle top = entry->top;
        entry->top = {};
        entry->host = Ref<Component>();
        positions.erase(id);
        ++holes;
        DestroyChain(top);  // may start or stop routines: nothing is held across it
    }
};

RoutineScheduler::RoutineScheduler() : impl(std::make_unique<Impl>()) {}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.IsValid()) return {};
    Routine::Handle handle = routine.Release();
    const std::uint64_t id = ++impl->nextId;
    impl->CompactWhenSparse();
    impl->Add(Impl::Entry{id, Ref<Component>(&host), &host, handle});
    impl->entries.back().running = true;
    handle.resume();
    Impl::Entry* entry = impl->FindEntry(id);
    entry->running = false;
    if (handle.done() || entry->stopped) {
        if (handle.done()) Report(handle);
        impl->Remove(id);
        return {};
    }
    return RoutineHandle(id);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    Impl::Entry* entry = impl->FindEntry(handle.GetId());
    if (!entry) return;
    if (entry->running) {
        entry->stopped = true;  // the current step runs to its next suspension
        return;
    }
    impl->Remove(handle.GetId());
}

void RoutineScheduler::StopAll(const Component& host) {
    const auto found = impl->idsOfHost.find(&host);
    if (found == impl->idsOfHost.end()) return;
    // Ids of finished routines may linger here; stopping those does nothing.
    std::vector<std::uint64_t> ids = std::move(found->second);
    impl->idsOfHost.erase(found);
    std::vector<std::uint64_t> stillRunning;
    for (auto id : ids) {
        Impl::Entry* entry = impl->FindEntry(id);
        if (!entry || entry->hostKey != &host) continue;
        Stop(RoutineHandle(id));
        if (impl->FindEntry(id)) stillRunning.push_back(id);  // stops after its current step
    }
    if (!stillRunning.empty()) {
        auto& kept = impl->idsOfHost[&host];
        kept.insert(kept.end(), stillRunning.begin(), stillRunning.end());
    }
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    const Impl::Entry* entry = impl->FindEntry(handle.GetId());
    return entry && !entry->stopped;
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (const auto& entry : impl->entries)
        if (entry.top && !entry.stopped) ++n;
    return n;
}

void RoutineScheduler::Tick() {
    impl->CompactWhenSparse();
    std::vector<std::uint64_t> ids = std::move(impl->spareIds);  // a nested tick gets its own
    ids.clear();
    ids.reserve(impl->entries.size());
    for (const auto& entry : impl->entries)
        if (entry.top) ids.push_back(entry.id);
    for (auto id : ids) {
        Impl::Entry* entry = impl->FindEntry(id);
        if (!entry) continue;
        if (entry->stopped || !entry->host) {
            impl->Remove(id);
            continue;
        }
        entry->running = true;
        const bool finished = Impl::Step(entry->top);
        entry = impl->FindEntry(id);  // the step may have started routines
        entry->running = false;
        if (finished || entry->stopped) impl->Remove(id);
    }
    impl->spareIds = std::move(ids);
}

void RoutineScheduler::Clear() {
    // Destroying a frame can run destructors that touch the scheduler.
    auto entries = std::move(impl->entries);
    impl->entries.clear();
    impl->positions.clear();
    impl->idsOfHost.clear();
    impl->holes = 0;
    for (auto& entry : entries) DestroyChain(entry.top);
}

}  // namespace engine
