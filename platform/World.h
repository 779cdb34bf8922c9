#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace eng {

class SceneLoader;

// The running game: every object, the frame loop, scenes, time and the engine
// systems. One world exists at a time; World::Current() reaches it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // --- Objects -------------------------------------------------------------
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Creates an object tree from a template file at a position and rotation.
    // Returns nullptr (and logs the error) when the template is missing or broken.
    GameObject* Instantiate(std::string_view templateName, Vec3 position, Vec3 eulerDegrees,
                            Transform* parent = nullptr);
    // The same with the root hidden: the objects exist and can be found, but
    // no component has woken, nothing is drawn and no body simulates (tools
    // that read a template's parts, such as painting a picture of it).
    GameObject* InstantiateInactive(std::string_view templateName, Vec3 position, Vec3 eulerDegrees);
    // Destroying takes effect at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // --- Finding: active objects only, unless asked --------------------------
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* FindIncludingInactive(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if (const auto* found = OfType(typeid(T), &CastTo<T>)) {
            for (const auto& [c, t] : *found)
                if (Findable(*c, includeInactive)) return static_cast<T*>(t);
            return nullptr;
        }
        for (auto& o : objects_) {
            if (o->destroyed_ || o->staged_ || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        if (const auto* found = OfType(typeid(T), &CastTo<T>)) {
            for (const auto& [c, t] : *found)
                if (Findable(*c, includeInactive)) out.push_back(static_cast<T*>(t));
            return out;
        }
        for (auto& o : objects_) {
            if (o->destroyed_ || o->staged_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* c : o->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    // Scene singleton: the one instance, or a new object carrying it.
    template <class T>
    T& FindOrCreate(std::string objectName) {
        if (T* found = FindObjectOfType<T>()) return *found;
        return CreateObject(std::move(objectName)).template AddComponent<T>();
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // For objects that must exist once for the whole run: the first instance of
    // T is kept across scene loads; a later copy (a reloaded scene brings one)
    // hides and destroys its own object, and this returns false for it.
    template <class T>
    bool KeepFirstInstance(T& self) {
        for (T* other : FindObjectsOfType<T>(true)) {
            if (other != &self && other->gameObject().persistent() && !other->gameObject().destroyed()) {
                Destroy(self.gameObject());
                self.gameObject().SetActive(false);
                return false;
            }
        }
        DontDestroyOnLoad(self.gameObject());
        return true;
    }

    // --- Scenes -------------------------------------------------------------------
    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int SceneIndex(std::string_view name) const;
    // Asks for a scene; the load happens at the end of the frame. False if the
    // scene is not in the build list.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Loads at once (boot, tools, tests). On failure the old scene stays.
    bool LoadSceneNow(std::string_view name, std::string* error = nullptr);
    const std::string& activeSceneName() const { return activeScene_; }
    int activeSceneIndex() const { return SceneIndex(activeScene_); }
    const std::string& pendingScene() const { return pendingScene_; }
    // How many scenes have been loaded so far: a sequence that routes the
    // player later can tell whether someone else changed the scene meanwhile.
    unsigned sceneLoads() const { return sceneLoads_; }
    // A scene that failed to load: the automation stops on it.
    const std::string& lastLoadError() const { return lastLoadError_; }
    std::string TakeLoadError() { return std::exchange(lastLoadError_, {}); }
    SceneLoader& loader() { return *loader_; }

    // --- Time and frames ----------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // Runs one frame of `realDelta` seconds (scaled by the time scale).
    void Frame(float realDelta);
    // Runs the pending Start calls (before the first frame of new components).
    void RunPendingStarts();
    // Called at the end of every frame after destroys and scene loads (the save
    // store commits its writes here).
    void OnEndOfFrame(std::function<void()> hook) { endOfFrame_.push_back(std::move(hook)); }

    // --- Systems --------------------------------------------------------------
    template <class S>
    S& System() {
        if (S* s = FindSystem<S>()) return *s;
        auto owned = std::make_unique<S>();
        S& ref = *owned;
        systemIndex_[typeid(S)] = owned.get();
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        auto it = systemIndex_.find(typeid(S));
        return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
    }
    void RenderFrame();
    // Grows with every object made: a caller holding ids of objects it found
    // looks again only when this has moved.
    std::uint64_t objectsMade() const { return nextId_; }
    GameObject* FindById(std::uint64_t id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneLoader;

    struct Running {
        Component* owner;
        Routine::Handle handle;
    };

    // Every component that is a T (as `cast` answers), in the order of the
    // objects and their components, whatever their state: games look for their
    // singletons every frame, and the casts over the whole world are redone
    // only after an object or a component has come or gone. Null for the first
    // question after such a change (while a scene wakes, every question comes
    // after one): the caller then looks the plain way.
    using Cast = void* (*)(Component*);
    template <class T>
    static void* CastTo(Component* c) {
        return dynamic_cast<T*>(c);
    }
    const std::vector<std::pair<Component*, void*>>* OfType(std::type_index type, Cast cast) const;
    bool Findable(const Component& c, bool includeInactive) const {
        const GameObject& o = c.gameObject();
        return !c.destroyed_ && !o.destroyed_ && !o.staged_ && (includeInactive || o.activeInHierarchy());
    }
    struct TypeFound {
        std::uint64_t shape = 0;  // of the world when `found` was made
        std::uint64_t asked = 0;  // of the world when last asked
        std::vector<std::pair<Component*, void*>> found;
    };
    mutable std::unordered_map<std::type_index, TypeFound> ofType_;
    std::uint64_t shape_ = 1;  // grows whenever objects or components come or go

    void Register(std::unique_ptr<GameObject> object); // staged → live list
    void Activate(GameObject& object);                 // Awake/OnEnable down the tree
    void Deactivate(GameObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(Component& owner);
    bool TickRoutine(Routine::Handle h);
    static void DestroyChain(Routine::Handle h);
    void TickRoutines();
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void UnloadScene();
    void CompactLive();
    void RunPhase(int phase);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::uint64_t, GameObject*> byId_;
    std::uint64_t nextId_ = 1;
    // Enabled components on active objects, one list per phase (fixed step,
    // update, late update) in the order they went live; a component whose
    // callback for a phase is the plain one leaves that phase's list.
    std::vector<Component*> live_[Component::kPhaseCount];
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<Running> routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<std::string> buildList_;
    std::string activeScene_;
    std::string pendingScene_;
    unsigned sceneLoads_ = 0;
    std::string lastLoadError_;
    std::unique_ptr<SceneLoader> loader_;
    Time time_;
    double fixedAccumulator_ = 0.0;
    bool liveDirty_ = false;
};

} // namespace eng
