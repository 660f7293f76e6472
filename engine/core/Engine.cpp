/*
 * Owns the scene's objects and drives their behaviours frame by frame. Destroy only marks a tree
 * and queues its top; DestroyPending later runs the leaving callbacks and frees the memory, at the
 * end of a frame, on a scene change or when the engine goes. Objects and behaviours know their
 * slot in their list, so removal empties a slot and the lists are closed up later, outside the
 * frame's loops. Behaviours queued by AwaitCreated are notified when the outermost BuildScope
 * ends.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "engine/core/Behaviour.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

// Engines can nest: the newest is current and later hands the place back to the one before, so
// they must go in reverse order of creation.
Engine::Engine(EngineConfig config) : random_(config.randomSeed), previous_(current) {
    current = this;
}

Engine::~Engine() {
    for (GameObject* root : RootObjects()) {
        Destroy(root);
    }
    // The leaving callbacks run while this engine is still current, so they can reach it through
    // Get.
    DestroyPending();
    current = previous_;
}

Engine& Engine::Get() {
    // The assert vanishes in builds with NDEBUG; the abort below then stops the program before a
    // null is dereferenced.
    assert(current != nullptr && "no engine is running");
    if (current == nullptr) {
        std::abort();
    }
    return *current;
}

Engine* Engine::TryGet() {
    return current;
}

// --- Objects ----------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto object =
        std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), nextSerial_++));
    GameObject* raw = object.get();
    raw->slot_ = objects_.size();
    objects_.push_back(std::move(object));
    if (parent) {
        raw->transform_.Attach(parent);
        // A new object takes over its parent's state, so one made under an inactive parent starts
        // inactive.
        raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return raw;
}

// Gives the behaviour one index into two parallel lists, behaviours_ and framePhases_, which must
// grow and be compacted together. The phase bits start at 0, so each phase is tried until the
// behaviour signs off. Notify comes last, when the slot is in place.
void Engine::Register(Behaviour& behaviour) {
    behaviour.slot_ = behaviours_.size();
    // Destroy marks the components present when it runs; one added afterwards has to take the mark
    // over here, or the frame would still call it.
    behaviour.objectDestroyRequested_ = behaviour.gameObject().destroyRequested_;
    behaviours_.push_back(&behaviour);
    framePhases_.push_back(0);
    behaviour.gameObject().Notify(behaviour);
}

void Engine::AwaitCreated(Behaviour& behaviour) {
    if (!behaviour.awaitingCreated_) {
        behaviour.awaitingCreated_ = true;
        awaitingCreated_.push_back(&behaviour);
    }
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) {
    ++engine_.buildDepth_;
}

Engine::BuildScope::~BuildScope() {
    // A template built inside another leaves its behaviours waiting; only the outermost scope
    // flushes, when the whole build is done.
    if (--engine_.buildDepth_ == 0) {
        engine_.FlushCreated();
    }
}

void Engine::FlushCreated() {
    std::vector<Behaviour*> waiting;
    // The list is taken out and its flags cleared before the first Notify, so a callback can queue
    // behaviours again without disturbing the walk.
    waiting.swap(awaitingCreated_);
    for (Behaviour* behaviour : waiting) {
        behaviour->awaitingCreated_ = false;
    }
    for (Behaviour* behaviour : waiting) {
        behaviour->gameObject().Notify(*behaviour);
    }
}

// Marks the object and its descendants at once but frees nothing, so pointers to them hold until
// DestroyPending. Only the top is queued, because RetireTree goes down to the children itself. A
// null or already marked object is ignored.
void Engine::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyRequested_) {
        return;
    }
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* next = stack.back();
        stack.pop_back();
        next->destroyRequested_ = true;
        for (auto& component : next->components_) {
            Behaviour* behaviour = component->behaviour_;
            if (behaviour) {
                behaviour->objectDestroyRequested_ = true;
            }
            // Routines stop now and not at the frame's end, so they cannot resume later in this
            // frame.
            if (behaviour && behaviour->routineCount_ > 0) {
                routines_.StopAllOwnedBy(behaviour);
            }
        }
        for (Transform* child : next->transform_.children()) {
            stack.push_back(&child->gameObject());
        }
    }
    pendingDestroy_.push_back(object);
}

void Engine::Destroy(GameObject* object, double delaySeconds) {
    if (object == nullptr) {
        return;
    }
    if (delaySeconds <= 0.0) {
        Destroy(object);
        return;
    }
    const double due = time_.time() + delaySeconds;
    // NaN compares false with everything, which would upset the order of the heap.
    if (std::isnan(due)) {
        return;  // never comes due
    }
    // A Ref is kept because the object may be freed before its time; the running number records
    // the order of the requests.
    delayedDestroy_.push_back({Ref<GameObject>(object), due, nextDelayedOrder_++});
    std::push_heap(delayedDestroy_.begin(), delayedDestroy_.end(), DueLater);
}

void Engine::RemoveComponentLater(Component* component) {
    // A component is queued once however often it is asked for; a second entry would point to
    // freed memory after the first was handled.
    if (component && std::find(pendingComponentRemoval_.begin(), pendingComponentRemoval_.end(),
                               component) == pendingComponentRemoval_.end()) {
        pendingComponentRemoval_.push_back(component);
    }
}

void Engine::KeepAcrossScenes(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    // The mark goes on the topmost ancestor, since ChangeScene looks only at roots; the whole tree
    // therefore stays.
    Transform* root = &object->transform_;
    while (root->parent()) {
        root = root->parent();
    }
    root->gameObject().keptAcrossScenes_ = true;
}

// Gives the living roots in creation order, leaving out those already marked for destruction.
std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object && object->transform_.parent() == nullptr && !object->destroyRequested_) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

// The part before the first slash names an active root and the rest goes to FindChild: "UI/Shop"
// looks for "Shop" under "UI". Roots may share a name, so when one lacks the child the search
// moves on to the next.
GameObject* Engine::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& object : objects_) {
        if (!object) {
            continue;
        }
        GameObject& root = *object;
        if (root.transform_.parent() || root.destroyRequested_ || !root.activeInHierarchy_ ||
            root.name_ != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return &root;
        }
        if (GameObject* found = root.FindChild(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

// Allows one living holder for each type. A later claimant has its whole object destroyed and gets
// false, unless the holder is gone or already marked for destruction. The winner's tree is kept
// across scenes.
bool Engine::ClaimSingle(std::type_index type, Behaviour* self) {
    Ref<Behaviour>& slot = singles_[type];
    if (Behaviour* existing = slot.get();
        existing && existing != self && !existing->gameObject().destroyRequested_) {
        Destroy(&self->gameObject());
        return false;
    }
    slot = self;
    KeepAcrossScenes(&self->gameObject());
    return true;
}

// Calls the leaving callbacks of a behaviour and takes it out of the frame.
void Engine::RetireBehaviour(Behaviour& behaviour) {
    // OnDisable goes only to a live behaviour and OnDestroy only to a created one. Each flag drops
    // before its callback, so retiring the behaviour again repeats neither.
    if (behaviour.live_) {
        behaviour.live_ = false;
        behaviour.OnDisable();
    }
    if (behaviour.created_) {
        behaviour.created_ = false;
        behaviour.OnDestroy();
    }
    // Comes after the callbacks, which can still start routines when just the component is being
    // removed.
    routines_.StopAllOwnedBy(&behaviour);
    if (behaviour.slot_ < behaviours_.size() && behaviours_[behaviour.slot_] == &behaviour) {
        // The slot is emptied, not erased, because the frame walks the list by index and the other
        // slots must hold. With its bits set, the loops pass it by.
        behaviours_[behaviour.slot_] = nullptr;
        framePhases_[behaviour.slot_] = kStarted | kNoUpdate | kNoLateUpdate;
        ++vacantBehaviours_;
    }
    if (behaviour.awaitingCreated_) {
        behaviour.awaitingCreated_ = false;
        std::erase(awaitingCreated_, &behaviour);
    }
}

void Engine::RetireTree(GameObject& object, std::vector<GameObject*>& released) {
    object.released_ = true;
    released.push_back(&object);
    for (auto& component : object.components_) {
        if (Behaviour* behaviour = component->behaviour_) {
            RetireBehaviour(*behaviour);
        }
    }
    // Copied, because a child's callbacks may change the parent's list during the walk.
    const std::vector<Transform*> children = object.transform_.children();
    for (Transform* child : children) {
        RetireTree(child->gameObject(), released);
    }
}

// Works in stages: pending component removals, then the leaving callbacks of the queued trees, and
// only then the freeing, so a callback can still look at other dying objects. The loop repeats
// because callbacks may destroy more.
void Engine::DestroyPending() {
    RemovePendingComponents();
    std::vector<GameObject*> released;
    while (!pendingDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy_);
        for (GameObject* root : batch) {
            RetireTree(*root, released);
            // The parent may live on and must not keep a freed child in its list.
            root->transform_.Detach();
        }
    }
    if (released.empty()) {
        return;
    }
    // Removals asked for during the leaving callbacks die with their objects.
    std::erase_if(pendingComponentRemoval_,
                  [](const Component* c) { return c->gameObject().released_; });
    // The links are cut before the freeing starts, so no dying object still lists children that
    // may go first.
    for (GameObject* object : released) {
        object->transform_.children_.clear();
    }
    // Freed in creation order, leaving their places empty.
    std::sort(released.begin(), released.end(),
              [](const GameObject* a, const GameObject* b) { return a->slot_ < b->slot_; });
    // An object queued itself and then moved under a tree queued earlier is listed twice; it must
    // be freed and counted once.
    released.erase(std::unique(released.begin(), released.end()), released.end());
    for (GameObject* object : released) {
        objects_[object->slot_].reset();
        ++vacantObjects_;
    }
    CompactObjects();
}

// The empty places are closed up once they are half of the list, so that a frame that
// destroys a few objects does not walk all of them.
void Engine::CompactObjects() {
    // Of 100 places, 49 empty ones are left alone and 50 start the pass.
    if (vacantObjects_ == 0 || vacantObjects_ * 2 < objects_.size()) {
        return;
    }
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) {
        objects_[i]->slot_ = i;
    }
    vacantObjects_ = 0;
}

// Closes the gaps while keeping creation order, which is the order of the frame's calls, and moves
// each phase byte along with its behaviour. It renumbers slots, so it must not run inside one of
// the frame's loops.
void Engine::CompactBehaviours() {
    if (vacantBehaviours_ == 0 || vacantBehaviours_ * 2 < behaviours_.size()) {
        return;
    }
    size_t kept = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        if (Behaviour* behaviour = behaviours_[i]) {
            behaviour->slot_ = kept;
            behaviours_[kept] = behaviour;
            framePhases_[kept] = framePhases_[i];
            ++kept;
        }
    }
    behaviours_.resize(kept);
    framePhases_.resize(kept);
    vacantBehaviours_ = 0;
}

void Engine::SkipFramePhase(Behaviour& behaviour, uint8_t phase) {
    // A retired behaviour no longer owns its slot, so the slot is checked before its bits are
    // changed.
    if (behaviour.slot_ < behaviours_.size() && behaviours_[behaviour.slot_] == &behaviour) {
        framePhases_[behaviour.slot_] |= phase;
    }
}

void Engine::RemovePendingComponents() {
    // Leaving callbacks may ask for further removals, so batches are taken until the queue stays
    // empty.
    while (!pendingComponentRemoval_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingComponentRemoval_);
        for (Component* component : batch) {
            GameObject& owner = component->gameObject();
            if (Behaviour* behaviour = component->behaviour_) {
                RetireBehaviour(*behaviour);
            }
            // Erasing frees the component, so it follows the callbacks.
            std::erase_if(owner.components_,
                          [component](const auto& c) { return c.get() == component; });
            ++owner.componentsVersion_;
            owner.TouchTree();
        }
    }
}

void Engine::RunDelayedDestroys() {
    const double now = time_.time();
    // The heap keeps the earliest entry in front, so a frame with nothing due makes just one
    // comparison.
    if (delayedDestroy_.empty() || delayedDestroy_.front().due > now) {
        return;
    }
    std::vector<DelayedDestroy> due;
    while (!delayedDestroy_.empty() && delayedDestroy_.front().due <= now) {
        // Moves the earliest entry to the back, where it can be taken off.
        std::pop_heap(delayedDestroy_.begin(), delayedDestroy_.end(), DueLater);
        due.push_back(std::move(delayedDestroy_.back()));
        delayedDestroy_.pop_back();
    }
    // Those due together go in the order they were asked for; gone ones are skipped.
    std::sort(due.begin(), due.end(),
              [](const DelayedDestroy& a, const DelayedDestroy& b) { return a.order < b.order; });
    for (const DelayedDestroy& entry : due) {
        Destroy(entry.object.get());
    }
}

// --- Templates and scenes ---------------------------------------------------------------

GameObject* Engine::Build(const Templates::Builder& builder) {
    // Holds the queued behaviours back until the builder has finished.
    BuildScope scope(*this);
    return builder(*this);
}

GameObject* Engine::Instantiate(std::string_view templateName, Vector3 position,
                                Transform* parent) {
    const Templates::Builder* builder = templates_.Find(templateName);
    if (builder == nullptr) {
        return nullptr;
    }
    // The scope also spans the placing below, so waiting behaviours are notified when parent and
    // position are set.
    BuildScope scope(*this);
    GameObject* object = (*builder)(*this);
    if (object) {
        if (parent) {
            object->transform_.SetParent(parent, false);
        }
        object->transform_.SetPosition(position);
    }
    return object;
}

GameObject* Engine::Instantiate(std::string_view templateName, Transform* parent) {
    const Templates::Builder* builder = templates_.Find(templateName);
    if (builder == nullptr) {
        return nullptr;
    }
    BuildScope scope(*this);
    GameObject* object = (*builder)(*this);
    if (object && parent) {
        object->transform_.SetParent(parent, false);
    }
    return object;
}

void Engine::ChangeScene() {
    const std::string name = *scenes_.pending_;
    // Cleared before anything else runs, so a scene asked for by a callback or builder below stays
    // pending for the next frame.
    scenes_.pending_.reset();
    for (GameObject* root : RootObjects()) {
        if (!root->keptAcrossScenes_) {
            Destroy(root);
        }
    }
    // Destroy only queues, so the old scene is freed here, before the new one is built.
    DestroyPending();
    CompactBehaviours();
    scenes_.active_ = name;
    const auto it = scenes_.builders_.find(name);
    // A name without a builder still becomes the active scene, with nothing built.
    if (it != scenes_.builders_.end()) {
        BuildScope scope(*this);
        it->second(*this);
    }
}

// --- Frame --------------------------------------------------------------------------------

void Engine::Frame(float deltaSeconds, double realDeltaSeconds) {
    assert(!inFrame_ && "a frame cannot run inside a frame");
    inFrame_ = true;
    // A negative real time means none was given, and the frame's delta serves for both.
    time_.BeginFrame(deltaSeconds, realDeltaSeconds < 0.0 ? deltaSeconds : realDeltaSeconds);
    input_.BeginFrame(camera_);
    mainThread_.RunPending();
    // Done before the behaviours are counted, so those of the new scene take part in this frame.
    if (scenes_.pending_) {
        ChangeScene();
    }

    // Behaviours added from here on wait for the next frame.
    const size_t count = behaviours_.size();
    // Asked again before each call, because an earlier callback may have disabled or destroyed a
    // behaviour further on.
    auto ticks = [](const Behaviour* b) {
        return b != nullptr && b->live_ && !b->objectDestroyRequested_;
    };
    for (size_t i = 0; i < count; ++i) {
        if ((framePhases_[i] & kStarted) != 0) {
            continue;
        }
        Behaviour* behaviour = behaviours_[i];
        // One that is switched off gets no started mark, so its Start comes in the first frame
        // that finds it live.
        if (behaviour != nullptr && !behaviour->started_ && ticks(behaviour)) {
            behaviour->started_ = true;
            framePhases_[i] |= kStarted;
            behaviour->Start();
        }
    }
    // The interface is laid out and hears the pointer before anything updates, so that this
    // frame's behaviours know whether the pointer is on a widget (Input::pointerOverInterface).
    interface_.BeginFrame();
    // Physics steps where a fixed update would: after Start, before Update.
    physics_.Step(time_.deltaTime());
    for (size_t i = 0; i < count; ++i) {
        if ((framePhases_[i] & kNoUpdate) != 0) {
            continue;
        }
        Behaviour* behaviour = behaviours_[i];
        // A behaviour that went live after the Start loop passed it is not started yet, so its
        // Update waits for the next frame.
        if (ticks(behaviour) && behaviour->started_) {
            behaviour->Update();
        }
    }
    routines_.ResumeFramePhase();
    for (size_t i = 0; i < count; ++i) {
        if ((framePhases_[i] & kNoLateUpdate) != 0) {
            continue;
        }
        Behaviour* behaviour = behaviours_[i];
        if (ticks(behaviour) && behaviour->started_) {
            behaviour->LateUpdate();
        }
    }
    routines_.ResumeEndOfFramePhase();

    // Timed destructions join the queue first, so those due now are freed by the call that
    // follows. Compacting comes last, when no loop holds an index.
    RunDelayedDestroys();
    DestroyPending();
    CompactBehaviours();
    inFrame_ = false;
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) {
        return;
    }
    // Stored before the callbacks, so a nested call with the same value returns at once.
    applicationPaused_ = paused;
    // The count is fixed beforehand, so behaviours added by a callback are not told of this
    // change.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour && behaviour->live_ && !behaviour->objectDestroyRequested_) {
            behaviour->OnApplicationPause(paused);
        }
    }
}

}  // namespace engine
