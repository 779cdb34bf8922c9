#include "platform/World.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/SceneLoader.h"

namespace eng {
namespace {
World* g_current = nullptr; // the running world; one per process

// Visits obj and every descendant, parents before children.
template <class F>
void ForTree(GameObject& obj, F&& f) {
    f(obj);
    // Copy: callbacks may re-parent.
    auto children = obj.transform().children();
    for (Transform* c : children) ForTree(c->gameObject(), f);
}
} // namespace

World::World() : loader_(std::make_unique<SceneLoader>(*this)) { g_current = this; }

World::~World() {
    // Close every life in order so OnDestroy callbacks see a whole world.
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform().parent()) DestroyNow(*o);
    for (auto& r : routines_)
        if (r.handle) DestroyChain(r.handle);
    routines_.clear();
    ++shape_;
    objects_.clear();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

World& World::Current() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *owned;
    if (parent) ref.transform().SetParent(parent, false);
    Register(std::move(owned));
    return ref;
}

const std::vector<std::pair<Component*, void*>>* World::OfType(std::type_index type, Cast cast) const {
    TypeFound& t = ofType_[type];
    if (t.shape == shape_) return &t.found;
    if (t.asked != shape_) {
        t.asked = shape_;
        return nullptr;
    }
    t.shape = shape_;
    t.found.clear();
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (void* as = cast(c.get())) t.found.emplace_back(c.get(), as);
    return &t.found;
}

void World::Register(std::unique_ptr<GameObject> object) {
    ++shape_;
    object->staged_ = false;
    byId_[object->id_] = object.get();
    objects_.push_back(std::move(object));
}

GameObject* World::Instantiate(std::string_view templateName, Vec3 position, Vec3 eulerDegrees, Transform* parent) {
    std::vector<std::unique_ptr<GameObject>> staged;
    std::string error;
    GameObject* root = loader_->BuildTemplate(templateName, staged, error);
    if (!root) {
        Log::Error(error);
        return nullptr;
    }
    if (parent) root->transform().SetParent(parent, false);
    root->transform().SetPosition(position);
    root->transform().SetRotation(Quat::Euler(eulerDegrees));
    for (auto& o : staged) Register(std::move(o));
    if (root->activeInHierarchy()) Activate(*root);
    return root;
}

GameObject* World::InstantiateInactive(std::string_view templateName, Vec3 position, Vec3 eulerDegrees) {
    std::vector<std::unique_ptr<GameObject>> staged;
    std::string error;
    GameObject* root = loader_->BuildTemplate(templateName, staged, error);
    if (!root) {
        Log::Error(error);
        return nullptr;
    }
    root->SetActive(false);  // still staged: only the flag changes
    root->transform().SetPosition(position);
    root->transform().SetRotation(Quat::Euler(eulerDegrees));
    for (auto& o : staged) Register(std::move(o));
    return root;
}

void World::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyed_) return;
    componentDestroyQueue_.push_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) object.transform().SetParent(nullptr, true);
    object.persistent_ = true;
}

// ---------------------------------------------------------------- finding

GameObject* World::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->staged_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* World::FindIncludingInactive(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->staged_ && o->name == name) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->staged_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->staged_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- life cycle

void World::EnableComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (!c.enabled_ || c.live_ || c.destroyed_ || !c.object_->activeInHierarchy()) return;
    c.live_ = true;
    for (int p = 0; p < Component::kPhaseCount; ++p) {
        if (c.idle_[p]) continue;
        c.slot_[p] = unsigned(live_[p].size());
        live_[p].push_back(&c);
    }
    if (!c.started_) pendingStart_.push_back(&c);
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    for (int p = 0; p < Component::kPhaseCount; ++p)
        if (c.slot_[p] < live_[p].size() && live_[p][c.slot_[p]] == &c) live_[p][c.slot_[p]] = nullptr;
    liveDirty_ = true;
    StopRoutines(c);
    c.OnDisable();
}

void World::Activate(GameObject& root) {
    // Walk only the part of the tree that is active in the hierarchy.
    auto visit = [this](auto& self, GameObject& o) -> void {
        if (!o.active_ || o.destroyed_) return;
        for (size_t i = 0; i < o.components_.size(); ++i) {
            EnableComponent(*o.components_[i]);
            if (!o.activeInHierarchy()) return; // a callback switched it off again
        }
        auto children = o.transform().children();
        for (Transform* t : children) self(self, t->gameObject());
    };
    if (root.activeInHierarchy()) visit(visit, root);
}

void World::Deactivate(GameObject& root) {
    ForTree(root, [this](GameObject& o) {
        for (auto& c : o.components_) DisableComponent(*c);
    });
}

void World::RunPendingStarts() {
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->live_ && !c->started_ && !c->destroyed_) {
            c->started_ = true;
            c->Start();
        }
    }
    pendingStart_.clear();
}

// ---------------------------------------------------------------- destroying

void World::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    Deactivate(object);
    ForTree(object, [this](GameObject& o) {
        o.destroyed_ = true;
        for (auto& c : o.components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            StopRoutines(*c);
            if (c->awoken_) c->OnDestroy();
        }
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ObjectDestroyed(o);
        byId_.erase(o.id_);
    });
    object.transform().SetParent(nullptr, false);
}

void World::FlushDestroyed() {
    bool any = false;
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* o : objects) {
            DestroyNow(*o);
            any = true;
        }
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            DisableComponent(*c);
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
            any = true;
        }
    }
    if (!any) return;
    // Drop every reference to what is about to be freed.
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    for (auto& r : routines_)
        if (r.owner && r.owner->destroyed_) r.owner = nullptr;
    for (auto& o : objects_) std::erase_if(o->components_, [](auto& c) { return c->destroyed_; });
    std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
    ++shape_;
}

void World::UnloadScene() {
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform().parent() && !o->persistent_) Destroy(*o);
    FlushDestroyed();
}

void World::CompactLive() {
    if (!liveDirty_) return;
    for (int p = 0; p < Component::kPhaseCount; ++p) {
        std::erase(live_[p], nullptr);
        for (size_t i = 0; i < live_[p].size(); ++i) live_[p][i]->slot_[p] = unsigned(i);
    }
    liveDirty_ = false;
}

void World::RunPhase(int phase) {
    std::vector<Component*>& list = live_[phase];
    // By index: a callback may enable components, which join at the end.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->started_) continue;
        if (phase == Component::kFixedPhase) c->FixedUpdate();
        else if (phase == Component::kUpdatePhase) c->Update();
        else c->LateUpdate();
        if (c->idle_[phase] && i < list.size() && list[i] == c) {
            list[i] = nullptr;
            liveDirty_ = true;
        }
    }
}

// ---------------------------------------------------------------- timed sequences

void World::StartRoutine(Component& owner, Routine routine) {
    if (!owner.live_) {
        Log::Warning("a timed sequence cannot start on an inactive component of '" + owner.object_->name + "'");
        return;
    }
    Routine::Handle h = routine.release();
    if (!h) return;
    size_t index = routines_.size();
    routines_.push_back({&owner, h});
    if (TickRoutine(h) && routines_[index].owner) routines_[index].owner = nullptr;
}

void World::StopRoutines(Component& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner) r.owner = nullptr; // frames are freed after the tick loop
}

void World::DestroyChain(Routine::Handle h) {
    while (h) {
        Routine::Handle child = h.promise().child;
        h.destroy();
        h = child;
    }
}

bool World::TickRoutine(Routine::Handle h) {
    auto& p = h.promise();
    if (p.wait == Routine::WaitKind::Child) {
        if (!TickRoutine(p.child)) return false;
        p.child.destroy();
        p.child = {};
        p.wait = Routine::WaitKind::None;
    }
    switch (p.wait) {
    case Routine::WaitKind::Scaled:
        if (time_.time < p.until) return false;
        break;
    case Routine::WaitKind::Realtime:
        if (time_.realtimeSinceStartup < p.until) return false;
        break;
    case Routine::WaitKind::Until:
        if (!p.predicate()) return false;
        break;
    default: break;
    }
    p.wait = Routine::WaitKind::None;
    p.predicate = nullptr;
    h.resume();
    if (p.done) return true;
    if (p.wait == Routine::WaitKind::Child) return TickRoutine(h); // a nested sequence starts at once
    return false;
}

void World::TickRoutines() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (!routines_[i].owner) continue;
        if (TickRoutine(routines_[i].handle)) routines_[i].owner = nullptr;
    }
    for (auto& r : routines_)
        if (!r.owner && r.handle) {
            DestroyChain(r.handle);
            r.handle = {};
        }
    std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

// ---------------------------------------------------------------- scenes

int World::SceneIndex(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return int(i);
    return -1;
}

bool World::LoadScene(std::string_view name) {
    if (SceneIndex(name) < 0) {
        Log::Error("scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    pendingScene_ = std::string(name);
    return true;
}

bool World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
        Log::Error("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    pendingScene_ = buildList_[size_t(buildIndex)];
    return true;
}

bool World::LoadSceneNow(std::string_view name, std::string* error) {
    std::vector<std::unique_ptr<GameObject>> staged;
    std::string err;
    if (!loader_->BuildScene(name, staged, err)) {
        lastLoadError_ = err;
        Log::Error(err);
        if (error) *error = err;
        return false;
    }
    UnloadScene();
    activeScene_ = std::string(name);
    ++sceneLoads_;
    std::vector<GameObject*> roots;
    for (auto& o : staged)
        if (!o->transform().parent()) roots.push_back(o.get());
    for (auto& o : staged) Register(std::move(o));
    for (GameObject* r : roots)
        if (!r->destroyed_) Activate(*r);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneLoaded();
    return true;
}

// ---------------------------------------------------------------- the frame

void World::Frame(float realDelta) {
    time_.unscaledDeltaTime = realDelta;
    time_.realtimeSinceStartup += realDelta;
    time_.deltaTime = realDelta * time_.timeScale;
    time_.time += time_.deltaTime;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
    RunPendingStarts();

    // Physics advances in fixed steps of scaled time; a frame may hold none.
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime - 1e-7 && steps < 8) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        time_.inFixedStep = true;
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeFixedStep(Time::fixedDeltaTime);
        RunPhase(Component::kFixedPhase);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(Time::fixedDeltaTime);
        time_.fixedTime += Time::fixedDeltaTime;
        ++time_.fixedStepCount;
        time_.inFixedStep = false;
        RunPendingStarts();
        ++steps;
    }
    if (steps == 8) fixedAccumulator_ = 0.0; // a long stall: drop the debt rather than spiral

    RunPhase(Component::kUpdatePhase);
    TickRoutines();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
    RunPhase(Component::kLatePhase);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterLateUpdate();

    FlushDestroyed();
    if (!pendingScene_.empty()) {
        std::string scene = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(scene);
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
    for (auto& hook : endOfFrame_) hook();
    CompactLive();
    ++time_.frameCount;
}

void World::RenderFrame() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
}

} // namespace eng
