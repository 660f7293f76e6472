#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/InterfaceSystem.h"

namespace engine {

class Behaviour;

struct EngineConfig {
    uint32_t randomSeed = 0x5eed1234u;
};

// The engine: owns the scene objects, runs the frame, and holds the clocks, the random
// generator and the scene and template registries. One engine is current at a time;
// game code reaches it through Engine::Get().
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Get();
    static Engine* TryGet();

    // --- Objects ---------------------------------------------------------------------
    // Creates an empty active object, under `parent` when given.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Removes the object and its children at the end of the current frame.
    void Destroy(GameObject* object);
    // Removes it once the game clock has moved on by `delaySeconds`.
    void Destroy(GameObject* object, double delaySeconds);
    // Marks a root object (and so its tree) to survive scene changes.
    void KeepAcrossScenes(GameObject* object);
    // An active root object by name, or an object below one by "root/child" path.
    GameObject* Find(std::string_view path) const;
    std::vector<GameObject*> RootObjects() const;
    size_t objectCount() const { return objects_.size() - vacantObjects_; }

    // Lets the behaviour's object live on as the one instance of T across scene changes.
    // Returns false, and destroys the object, when an instance of T is already alive.
    template <class T>
    bool KeepSingleInstance(T* self) {
        return ClaimSingle(std::type_index(typeid(T)), self);
    }
    template <class T>
    T* SingleInstance() const {
        auto it = singles_.find(std::type_index(typeid(T)));
        return it == singles_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

    // While a build scope is open, new behaviours hear Created only when the outermost
    // scope closes, so a builder can fill their fields first. Templates and scene
    // builders run inside one.
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine);
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
        ~BuildScope();

    private:
        Engine& engine_;
    };

    // --- Templates and scenes ----------------------------------------------------------
    Templates& templates() { return templates_; }
    // A fresh copy of a registered template, placed at `position` (world space), or null
    // for an unknown name.
    GameObject* Instantiate(std::string_view templateName, Vector3 position,
                            Transform* parent = nullptr);
    // A fresh copy placed under `parent`, keeping the template's local placement.
    GameObject* Instantiate(std::string_view templateName, Transform* parent);
    SceneManager& scenes() { return scenes_; }

    // --- Frame -------------------------------------------------------------------------
    // Runs one frame: input, work posted from other threads, scene change, start, update,
    // routines, late update, end of frame, destruction. `realDeltaSeconds` below 0 means the
    // same as the game step.
    void Frame(float deltaSeconds = Time::kFixedStep, double realDeltaSeconds = -1.0);
    bool inFrame() const { return inFrame_; }
    // The application went to the background or came back. Every live behaviour hears it
    // once per change: a second pause without a resume in between, or a resume without a
    // pause, reaches no one (a window that is hidden and then minimised is one trip to the
    // background, and so is the pause a run makes at quit when it was hidden already).
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    RoutineId StartRoutine(Routine routine) { return routines_.Start(std::move(routine), nullptr); }
    RoutineRunner& routines() { return routines_; }

    // --- Services ------------------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    Camera& camera() { return camera_; }
    WallClock& wallClock() { return wallClock_; }
    // Other threads post work here for the start of the next frame.
    MainThreadQueue& mainThread() { return mainThread_; }
    Application& application() { return application_; }
    // The 2D rigid-body world, stepped once a frame before the behaviours' Update.
    PhysicsWorld& physics() { return physics_; }
    // The interface: canvases laid out and the pointer routed to their widgets once a frame,
    // after Start and before physics and Update (see ui::InterfaceSystem).
    ui::InterfaceSystem& ui() { return interface_; }
    const ui::InterfaceSystem& ui() const { return interface_; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    // Never the same twice (see GameObject::treeVersion).
    uint64_t NextTreeStamp() { return ++lastTreeStamp_; }
    void Register(Behaviour& behaviour);
    void AwaitCreated(Behaviour& behaviour);
    void RemoveComponentLater(Component* component);
    void RemovePendingComponents();
    void CompactBehaviours();
    void CompactObjects();
    void RetireBehaviour(Behaviour& behaviour);
    // What a behaviour's slot no longer needs from the frame loops.
    enum FramePhases : uint8_t { kStarted = 1, kNoUpdate = 2, kNoLateUpdate = 4 };
    void SkipFramePhase(Behaviour& behaviour, uint8_t phase);
    void FlushCreated();
    bool ClaimSingle(std::type_index type, Behaviour* self);
    void ChangeScene();
    void RunDelayedDestroys();
    void DestroyPending();
    void RetireTree(GameObject& object, std::vector<GameObject*>& released);
    GameObject* Build(const Templates::Builder& builder);

    Time time_;
    Random random_;
    Input input_;
    Screen screen_;
    Camera camera_{screen_};
    WallClock wallClock_;
    MainThreadQueue mainThread_;
    Application application_;
    RoutineRunner routines_{time_};
    SceneManager scenes_;
    Templates templates_;
    // Before the objects, so that it outlives the bodies they hold.
    PhysicsWorld physics_;
    // Before the objects too: canvases leave it as they are destroyed.
    ui::InterfaceSystem interface_{*this};
    uint64_t lastTreeStamp_ = 0;

    // Creation order; null where destroyed, until enough of those pile up to compact.
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t vacantObjects_ = 0;
    std::vector<Behaviour*> behaviours_;  // the same for the behaviours
    // Beside each behaviour, the frame phases it has done with (FramePhases): the loops of a
    // frame skip those slots without visiting the behaviour, most of which have no per-frame
    // work at all.
    std::vector<uint8_t> framePhases_;
    size_t vacantBehaviours_ = 0;
    std::vector<Behaviour*> awaitingCreated_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentRemoval_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
        uint64_t order;  // when it was asked for
    };
    // Heap order: true when `a` comes due after `b`.
    static bool DueLater(const DelayedDestroy& a, const DelayedDestroy& b) {
        return a.due > b.due || (a.due == b.due && a.order > b.order);
    }
    // A heap with the earliest due first.
    std::vector<DelayedDestroy> delayedDestroy_;
    uint64_t nextDelayedOrder_ = 0;
    std::unordered_map<std::type_index, Ref<Behaviour>> singles_;
    uint64_t nextSerial_ = 1;
    int buildDepth_ = 0;
    bool inFrame_ = false;
    bool applicationPaused_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
