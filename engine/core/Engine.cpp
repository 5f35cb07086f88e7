/*
 * Drives the frame loop and offers the global calls for creating, cloning, destroying and finding
 * objects. Frame advances the clocks, then runs starts, fixed steps, updates, routines, invokes,
 * late updates, hooks and finally the destroys queued during the frame. Component callbacks run
 * over snapshots, so they may add or remove components freely. Instantiate builds a complete copy
 * with nothing awake, redirects references inside it, places it and then wakes it. Queues and
 * hooks are shared through detail::State().
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <deque>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// --- cloning registry ------------------------------------------------------

namespace detail {
namespace {
struct CloneContext {
    std::unordered_set<RefBase*> refs;
};
// Null except while InstantiateImpl is copying, which makes registering and unregistering do
// nothing at other times.
thread_local CloneContext* cloning = nullptr;
}  // namespace

void RegisterClonedRef(RefBase* ref) {
    if (cloning) cloning->refs.insert(ref);
}
void UnregisterClonedRef(RefBase* ref) {
    // A temporary copy may vanish before cloning ends; taking its ref out keeps InstantiateImpl
    // from following a dead pointer.
    if (cloning) cloning->refs.erase(ref);
}
bool IsCloning() {
    return cloning != nullptr;
}

std::vector<GameObject*> AllRootObjects() {
    std::vector<GameObject*> roots;
    // Roots of the active scene come before the persistent ones, so FindWithTag prefers a match in
    // the active scene.
    if (Scene* active = SceneManager::GetActiveScene()) roots = active->GetRootGameObjects();
    if (Scene* persistent = SceneManager::GetPersistentScene()) {
        auto more = persistent->GetRootGameObjects();
        roots.insert(roots.end(), more.begin(), more.end());
    }
    return roots;
}
}  // namespace detail

namespace {

using detail::CoreAccess;
using detail::State;

// The components a phase calls, copied as it starts: components added during
// the phase wait for the next one, and ones switched off or destroyed
// meanwhile are skipped by the check at call time. The copies are kept for
// reuse (a phase may run inside another: focus sent from an Update).
std::deque<std::vector<std::shared_ptr<Component>>> snapshots;
// Index of the next free snapshot. A phase nested in another takes the following slot and leaves
// the outer list untouched.
std::size_t snapshotDepth = 0;

template <class Call>
void ForEach(const std::vector<std::shared_ptr<Component>>& source, Call call) {
    if (snapshotDepth == snapshots.size()) snapshots.emplace_back();
    // Adding a slot at the end of a deque leaves references to existing slots valid, so a nested
    // phase does not disturb this one.
    std::vector<std::shared_ptr<Component>>& snapshot = snapshots[snapshotDepth];
    snapshot.assign(source.begin(), source.end());
    struct Depth {
        std::vector<std::shared_ptr<Component>>& held;
        explicit Depth(std::vector<std::shared_ptr<Component>>& h) : held(h) { ++snapshotDepth; }
        // Runs even if a callback throws. Clearing releases the components but leaves the vector's
        // storage for the next phase.
        ~Depth() {
            held.clear();
            --snapshotDepth;
        }
    } depth(snapshot);
    for (const auto& component : snapshot)
        if (component->IsActiveAndEnabled()) call(*component);
}

template <class Call>
void ForEachWithHook(detail::Hook hook, Call call) {
    ForEach(detail::LiveObjects::Get().WithHook(hook), call);
}

template <class Call>
void ForEachLive(Call call) {
    ForEach(detail::LiveObjects::Get().Components(), call);
}

void RunStarts() {
    // Components enabled by another's Start also start this frame.
    for (int pass = 0; pass < 8; ++pass) {
        bool any = false;
        ForEachWithHook(detail::HOOK_START, [&any](Component& component) {
            if (!CoreAccess::NeedsStart(component)) return;
            // Marked before the call, so Start is not run again if something inside it leads back
            // here.
            CoreAccess::MarkStarted(component);
            component.Start();
            any = true;
        });
        if (!any) break;
    }
}

void RunInvokes() {
    auto& invokes = State().invokes;
    // The count is fixed at the start, so a call added by another call waits for a later frame
    // even with a delay of zero.
    const std::size_t count = invokes.Size();
    for (std::size_t i = 0; i < count && i < invokes.Size(); ++i) {
        if (invokes[i].cancelled || invokes[i].due > Time::time) continue;
        if (!invokes[i].host) {
            invokes[i].cancelled = true;
            continue;
        }
        // The function is copied out because the call may add invokes, and a growing list could
        // move the entry while it runs.
        auto call = invokes[i].call;
        // The next time is counted from the old due time, not from now, so repeats do not drift:
        // due at 1.0 with a rate of 0.5 and run at 1.2, the entry falls due again at 1.5. An entry
        // fires at most once per frame, so after a long frame it catches up over the following
        // ones.
        if (invokes[i].repeatRate > 0.0f)
            invokes[i].due += invokes[i].repeatRate;
        else
            invokes[i].cancelled = true;
        call();  // may add invokes: index access stays valid
    }
    invokes.Compact();
}

void RunDestroys() {
    auto& pending = State().destroys;
    // Due objects are gathered first because their callbacks may call Destroy, which appends to
    // the pending list and would upset a loop over it.
    std::vector<std::shared_ptr<Object>> due;
    for (auto& entry : pending) {
        if (entry.due > Time::time) continue;
        if (auto object = entry.target.lock()) due.push_back(object);
        // An empty target is what the erase below looks for, so handled entries and those whose
        // object is already gone leave together.
        entry.target.reset();
    }
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [](const auto& entry) { return entry.target.expired(); }),
                  pending.end());
    for (auto& object : due) {
        // The object may have been queued twice, or destroyed along with a parent earlier in this
        // loop.
        if (object->IsDestroyed()) continue;
        if (auto* gameObject = dynamic_cast<GameObject*>(object.get()))
            CoreAccess::DestroyImmediate(*gameObject);
        else if (auto* component = dynamic_cast<Component*>(object.get()))
            CoreAccess::DestroyImmediate(*component);
    }
}

void RunHooks(Engine::Phase phase) {
    // Hooks added by a hook run from the next round on; the deque keeps the
    // running one in place meanwhile.
    const auto& hooks = State().hooks[static_cast<int>(phase)];
    const std::size_t count = hooks.size();
    for (std::size_t i = 0; i < count && i < hooks.size(); ++i) hooks[i]();
}

// Clones `original` and its subtree without waking anything; records the
// mapping from originals to copies.
std::shared_ptr<GameObject> CloneTree(
    const GameObject& original, Scene* scene,
    std::unordered_map<const Object*, std::shared_ptr<Object>>& map,
    std::vector<std::shared_ptr<GameObject>>& created) {
    // The copy knows its scene but is not yet in that scene's list; InstantiateImpl adds it once
    // the whole tree has been cloned.
    auto copy = std::make_shared<GameObject>(original.GetName(), scene);
    created.push_back(copy);
    CoreAccess::InitCopy(*copy, original);
    map[&original] = copy;
    for (const auto& component : original.GetAllComponents()) {
        if (component->IsDestroyed()) continue;
        std::shared_ptr<Component> clone = component->CloneComponent();
        // A class without the macro inherits its parent's CloneComponent, which builds an object
        // of the parent type, and the differing typeid reveals it.
        if (typeid(*clone) != typeid(*component)) {
            Log::Error(std::string("Component ") + typeid(*component).name() +
                       " does not declare ENGINE_COMPONENT; its copy would be sliced");
            std::abort();
        }
        if (component.get() == &original.GetTransform()) {
            // A class derived from Transform has fields of its own, so its clone replaces the
            // Transform that the new object came with.
            if (dynamic_cast<Transform*>(clone.get()) && typeid(*clone) != typeid(Transform)) {
                CoreAccess::AttachWithoutWaking(*copy, clone);
            } else {
                // Plain Transform: copy its local state onto the one the object has.
                auto& source = original.GetTransform();
                auto& target = copy->GetTransform();
                target.SetLocalPosition(source.GetLocalPosition());
                target.SetLocalRotation(source.GetLocalRotation());
                target.SetLocalScale(source.GetLocalScale());
                clone = nullptr;
            }
            // Relies on the Transform being the first component of an object. Mapping it lets
            // references to the original Transform be redirected to the copy's.
            map[component.get()] = copy->GetAllComponents()[0];
            continue;
        }
        map[component.get()] = clone;
        CoreAccess::AttachWithoutWaking(*copy, clone);
    }
    for (Transform* child : original.GetTransform().GetChildren()) {
        auto childCopy = CloneTree(child->GetGameObject(), scene, map, created);
        // Keep the child's local pose: attach without world-position correction.
        childCopy->GetTransform().SetParent(&copy->GetTransform(), false);
    }
    return copy;
}

}  // namespace

// --- the frame ---------------------------------------------------------------

void Engine::Frame(float unscaledDelta) {
    // Negative input becomes zero, so this step cannot turn the unscaled clocks back.
    unscaledDelta = std::max(0.0f, unscaledDelta);
    ++Time::frameCount;
    Time::unscaledDeltaTime = unscaledDelta;
    Time::deltaTime = unscaledDelta * Time::timeScale;
    Time::unscaledTime += unscaledDelta;
    Time::realtimeSinceStartup += unscaledDelta;
    Time::time += Time::deltaTime;

    // Loading comes before the starts, so components woken by a load can have their Start in this
    // same frame.
    SceneManager::ApplyPendingLoad();
    RunStarts();

    // Fixed steps on scaled time.
    auto& state = State();
    // The cap limits how many steps a slow frame can cause: with a fixed step of 0.02 and a
    // maximum of 0.1, a one-second frame adds 0.1, or about five steps.
    state.fixedAccumulator += std::min(Time::deltaTime, Time::maximumDeltaTime);
    const float frameDelta = Time::deltaTime;
    // The small tolerance lets a step run when rounding leaves the sum just short, for example
    // 0.01999995 against 0.02; the remainder then dips slightly below zero. A fixed step of zero
    // skips the loop, which would otherwise not end.
    while (Time::fixedDeltaTime > 0.0f && state.fixedAccumulator >= Time::fixedDeltaTime - 1e-7) {
        state.fixedAccumulator -= Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        // Code run inside the step reads the fixed step as its deltaTime; the frame's own value is
        // restored afterwards.
        Time::deltaTime = Time::fixedDeltaTime;
        ForEachWithHook(detail::HOOK_FIXED_UPDATE, [](Component& c) { c.FixedUpdate(); });
        RunHooks(Phase::FixedStep);
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }

    RunHooks(Phase::Input);
    ForEachWithHook(detail::HOOK_UPDATE, [](Component& c) {
        if (CoreAccess::NeedsStart(c)) return;  // starts next frame, before its first Update
        c.Update();
    });
    // Routines and invokes run between Update and LateUpdate, so LateUpdate sees the changes they
    // make.
    state.routines.Tick();
    RunInvokes();
    ForEachWithHook(detail::HOOK_LATE_UPDATE, [](Component& c) {
        if (!CoreAccess::NeedsStart(c)) c.LateUpdate();
    });
    RunHooks(Phase::Render);
    RunHooks(Phase::EndOfFrame);
    // Comes last, so an object passed to Destroy during Update still takes part in the render and
    // end-of-frame hooks.
    RunDestroys();
}

void Engine::Reset() {
    // Scenes go first because their callbacks may still queue routines, invokes or destroys, which
    // the lines below then clear.
    SceneManager::UnloadAll();
    auto& state = State();
    state.routines.Clear();
    state.invokes.Clear();
    state.destroys.clear();
    for (auto& list : state.hooks) list.clear();
    state.fixedAccumulator = 0.0;
    state.quitRequested = false;
    Time::Reset();
}

void Engine::AddHook(Phase phase, std::function<void()> hook) {
    State().hooks[static_cast<int>(phase)].push_back(std::move(hook));
}

// Reaches active and enabled components, including those that have not had their Start yet.
void Engine::SendApplicationFocus(bool hasFocus) {
    ForEachLive([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::SendApplicationQuit() {
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

void Engine::RequestQuit() {
    State().quitRequested = true;
}

bool Engine::IsQuitRequested() {
    return State().quitRequested;
}

RoutineScheduler& Engine::Routines() {
    return State().routines;
}

// --- objects -----------------------------------------------------------------

GameObject* CreateGameObject(const std::string& name, Transform* parent) {
    // A child goes into its parent's scene, which need not be the active one.
    Scene* scene = parent ? parent->GetGameObject().GetScene() : SceneManager::GetActiveScene();
    return scene->CreateGameObject(name, parent);
}

namespace {
// The order matters: copy the tree, redirect its references, enter it in the scene, set parent and
// pose, then wake it. Awake and OnEnable therefore see a finished object in its final place.
GameObject* InstantiateImpl(const GameObject& original, Transform* parent, bool worldPositionStays,
                            const glm::vec3* position, const glm::quat* rotation) {
    Scene* scene = parent ? parent->GetGameObject().GetScene() : SceneManager::GetActiveScene();
    std::unordered_map<const Object*, std::shared_ptr<Object>> map;
    std::vector<std::shared_ptr<GameObject>> created;
    detail::CloneContext context;
    detail::cloning = &context;
    std::shared_ptr<GameObject> root;
    try {
        root = CloneTree(original, scene, map, created);
    } catch (...) {
        // The context lives on this stack frame, so the pointer must be cleared before the
        // exception leaves.
        detail::cloning = nullptr;
        throw;
    }
    detail::cloning = nullptr;
    for (detail::RefBase* ref : context.refs) {
        auto target = ref->TargetObject();
        if (!target) continue;
        // A reference to something inside the original tree moves to the matching copy, while one
        // to an object outside the tree keeps its target.
        if (auto it = map.find(target.get()); it != map.end()) ref->Retarget(it->second);
    }
    auto& objects = CoreAccess::Objects(*scene);
    // Done after the whole tree has been copied, so an exception while cloning leaves the scene's
    // list as it was.
    for (auto& object : created) objects.push_back(object);
    detail::LiveObjects::Changed();

    Transform& t = root->GetTransform();
    if (parent) t.SetParent(parent, worldPositionStays);
    if (position && rotation) t.SetPositionAndRotation(*position, *rotation);
    if (root->IsActiveInHierarchy()) CoreAccess::Activate(*root);
    return root.get();
}
}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return InstantiateImpl(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    return InstantiateImpl(original, parent, false, &position, &rotation);
}

void Destroy(GameObject* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    // The queue holds a weak pointer and so does not keep the object alive. With no delay the
    // entry is already due when RunDestroys next runs, normally at the end of the same frame.
    State().destroys.push_back({object->weak_from_this(), Time::time + std::max(0.0f, delay)});
}

void Destroy(Component* component, float delay) {
    if (!component || component->IsDestroyed()) return;
    State().destroys.push_back({component->weak_from_this(), Time::time + std::max(0.0f, delay)});
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    // The whole hierarchy moves, not just the given object, so parents and children stay in one
    // scene.
    Transform& root = *object->GetTransform().GetRoot();
    CoreAccess::MoveToScene(root.GetGameObject(), SceneManager::GetPersistentScene());
}

GameObject* FindWithTag(const std::string& tag) {
    for (GameObject* root : detail::AllRootObjects()) {
        GameObject* found = nullptr;
        std::function<bool(GameObject&)> visit = [&](GameObject& o) {
            // An inactive object hides its whole subtree, so a match is active all the way up to
            // its root. The search goes depth first and stops at the first match.
            if (!o.IsActiveSelf()) return false;
            if (o.CompareTag(tag)) {
                found = &o;
                return true;
            }
            for (Transform* child : o.GetTransform().GetChildren())
                if (visit(child->GetGameObject())) return true;
            return false;
        };
        if (visit(*root)) return found;
    }
    return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (!o.IsActiveSelf()) return;
        // The walk continues below a match, so tagged children of a tagged parent are listed too,
        // after the parent.
        if (o.CompareTag(tag)) out.push_back(&o);
        for (Transform* child : o.GetTransform().GetChildren()) visit(child->GetGameObject());
    };
    for (GameObject* root : detail::AllRootObjects()) visit(*root);
    return out;
}

GameObject* Find(const std::string& path) {
    for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::GetPersistentScene()}) {
        if (!scene) continue;
        GameObject* found = scene->FindByPath(path);
        // An inactive match in the active scene does not end the search; the persistent scene is
        // still tried.
        if (found && found->IsActiveInHierarchy()) return found;
    }
    return nullptr;
}

}  // namespace engine
