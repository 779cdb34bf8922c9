#include "platform/ui/UISystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <typeindex>
#include <unordered_map>

#include "platform/GameObject.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/render/CanvasScaler.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiPaint.h"
#include "platform/ui/UiSkin.h"
#include "platform/ui/Utf8.h"

namespace eng {

namespace {
constexpr int kAutomationPointer = -1000;

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
} // namespace

struct UISystem::Node {
    GameObject* object = nullptr;
    Rect rect;          // canvas units, y down
    Rect clip;
    bool clipped = false;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
    float scale = 1.0f;
    float angle = 0.0f; // degrees clockwise on screen
    int canvas = 0;
    int end = 0;        // one past the last node of this subtree
};

struct UISystem::CanvasSlot {
    Canvas* canvas = nullptr;
    float scale = 1.0f;
    Vec2 size;
    size_t first = 0, last = 0;
};

struct UISystem::PointerState {
    int id = 0;
    PointerHandler* press = nullptr;
    PointerHandler* drag = nullptr;
    bool dragging = false;
    bool eligible = true;
    bool seen = false;
    int canvas = 0;
    Vec2 pressPos, lastPos;
};

UISystem::UISystem() = default;
UISystem::~UISystem() = default;

// --- Canvases and handlers ---------------------------------------------------------

void UISystem::AddCanvas(Canvas& canvas) {
    for (auto& s : canvases_)
        if (s.canvas == &canvas) return;
    canvas.order_ = canvasCounter_++;
    canvases_.push_back({&canvas});
    canvasesChanged_ = true;
}

void UISystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const CanvasSlot& s) { return s.canvas == &canvas; });
    // The nodes may point into the removed tree; the next layout rebuilds them.
    nodes_.clear();
    for (auto& s : canvases_) s.first = s.last = 0;
}

void UISystem::Forget(PointerHandler& h) {
    for (auto& p : pointers_) {
        if (p.press == &h) p.press = nullptr;
        if (p.drag == &h) {
            p.drag = nullptr;
            p.dragging = false;
        }
    }
    std::erase(automationPressed_, &h);
    if (hovered_ == &h) hovered_ = nullptr;
    if (focused_ == &h) Focus(nullptr);
}

void UISystem::ObjectDestroyed(GameObject&) {
    // Nodes point at objects; the next layout rebuilds them.
    nodes_.clear();
    scrollViews_ = true; // unknown until then
    for (auto& s : canvases_) s.first = s.last = 0;
}

void UISystem::AttachDevice(RenderDevice* device) {
    if (device != drawDevice_) {
        // What was made for another device is of no use with this one.
        renderer_.reset();
        text_.reset();
        skin_.reset();
        ownTextures_.reset();
        drawDevice_ = nullptr;
        drawRenderer_ = nullptr;
    }
    device_ = device;
}

Vec2 UISystem::outputSize() const {
    if (device_ && device_->IsOpen()) return device_->OutputSize();
    if (outputSize_.x > 0.0f && outputSize_.y > 0.0f) return outputSize_;
    if (World::HasCurrent())
        if (auto* in = World::Current().FindSystem<Input>()) return in->windowSize();
    return {1280.0f, 720.0f};
}

TextureCache* UISystem::textures() const { return sharedTextures_ ? sharedTextures_ : ownTextures_.get(); }

Vec2 UISystem::WindowToOutput(Vec2 window) const {
    return device_ && device_->IsOpen() ? device_->WindowToOutput(window) : window;
}

float UISystem::CanvasScaleOf(int canvas) const {
    return canvas >= 0 && size_t(canvas) < canvases_.size() ? canvases_[size_t(canvas)].scale : 1.0f;
}

// --- Layout ---------------------------------------------------------------------------

void UISystem::Layout() {
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const CanvasSlot& a, const CanvasSlot& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.canvas->order_ < b.canvas->order_;
    });
    nodes_.clear();
    for (size_t i = 0; i < canvases_.size(); ++i) LayoutCanvas(i);
    scrollViews_ = false;
    for (const auto& n : nodes_)
        if (n.object->GetComponent<ScrollRect>()) scrollViews_ = true;
}

void UISystem::LayoutCanvas(size_t i) {
    CanvasSlot& slot = canvases_[i];
    slot.first = slot.last = nodes_.size();
    Canvas& c = *slot.canvas;
    if (!c.isActiveAndEnabled()) return;
    // A canvas inside another one is drawn as part of it.
    if (Transform* parent = c.transform().parent()) {
        Canvas* outer = parent->gameObject().GetComponentInParent<Canvas>();
        if (outer && outer->isActiveAndEnabled()) return;
    }
    CanvasScaler scaler(c.referenceResolution, c.matchWidthOrHeight, c.expand);
    scaler.SetOutputSize(outputSize());
    slot.scale = scaler.Scale();
    slot.size = scaler.CanvasSize();
    c.scale_ = slot.scale;
    c.size_ = slot.size;
    Visit(c.gameObject(), {0.0f, 0.0f, slot.size.x, slot.size.y}, {0.0f, 0.0f}, {1.0f, 1.0f}, 1.0f, true, true,
          nullptr, 0.0f, int(i), true);
    slot.last = nodes_.size();
}

namespace {
// What a component is to the layout, found once per class: the layout walks
// every component of every control each time, and a failed cast is dear.
enum Role : std::uint8_t {
    kSlider = 1,
    kToggle = 2,
    kInputField = 4,
    kRect = 8,
    kGroup = 16,
    kSelectable = 32,
    kMask = 64,
};

std::uint8_t RolesOf(Component& c) {
    static std::unordered_map<std::type_index, std::uint8_t> known;
    auto [it, fresh] = known.try_emplace(typeid(c), std::uint8_t(0));
    if (fresh)
        it->second = std::uint8_t((dynamic_cast<Slider*>(&c) ? kSlider : 0) | (dynamic_cast<Toggle*>(&c) ? kToggle : 0) |
                                  (dynamic_cast<InputField*>(&c) ? kInputField : 0) |
                                  (dynamic_cast<UIRect*>(&c) ? kRect : 0) | (dynamic_cast<CanvasGroup*>(&c) ? kGroup : 0) |
                                  (dynamic_cast<Selectable*>(&c) ? kSelectable : 0) | (dynamic_cast<RectMask*>(&c) ? kMask : 0));
    return it->second;
}

// As GetComponent<T>: the first one still there.
template <class T>
T* First(const GameObject& object, Role role) {
    for (auto& comp : object.components())
        if (!comp->destroyed() && (RolesOf(*comp) & role)) return static_cast<T*>(comp.get());
    return nullptr;
}
} // namespace

void UISystem::Visit(GameObject& object, const Rect& parentLocal, Vec2 offset, Vec2 scale, float alpha,
                     bool interactable, bool blocks, const Rect* clip, float angle, int canvas, bool isRoot) {
    if (!isRoot && !object.activeSelf()) return;
    // Controls place their own parts (fill, handle, knob, text) before those are laid out.
    for (auto& comp : object.components()) {
        if (comp->destroyed() || !comp->enabled()) continue;
        const std::uint8_t roles = RolesOf(*comp);
        if (roles & kSlider) static_cast<Slider*>(comp.get())->Refresh();
        else if (roles & kToggle) static_cast<Toggle*>(comp.get())->Refresh();
        else if (roles & kInputField) static_cast<InputField*>(comp.get())->Refresh();
    }
    UIRect* const own = First<UIRect>(object, kRect);
    UIRect* ur = isRoot ? nullptr : own;
    Rect local = ur ? ur->Resolve(parentLocal) : parentLocal;
    Vec3 ls3 = object.transform().localScale;
    Vec2 ls = isRoot ? Vec2{1.0f, 1.0f} : Vec2{ls3.x, ls3.y};
    Vec2 pivot = ur ? ur->pivot : Vec2{0.5f, 0.5f};
    Vec2 pp = local.Min() + Scale(local.Size(), pivot);
    Vec2 s2 = Scale(scale, ls);
    Vec2 o2 = offset + Scale(scale, pp) - Scale(s2, pp);
    Vec2 a = o2 + Scale(s2, local.Min()), b = o2 + Scale(s2, local.Max());
    Vec2 mn{std::min(a.x, b.x), std::min(a.y, b.y)}, mx{std::max(a.x, b.x), std::max(a.y, b.y)};
    const float canvasH = canvases_[size_t(canvas)].size.y;
    Rect screen{mn.x, canvasH - mx.y, mx.x - mn.x, mx.y - mn.y};
    if (own) {
        own->screen_ = screen;
        own->size_ = local.Size();
        own->worldScale_ = s2;
        own->parentScale_ = scale;
        own->laidOut_ = true;
    }
    if (auto* g = First<CanvasGroup>(object, kGroup); g && g->enabled()) {
        if (g->ignoreParentGroups) {
            alpha = g->alpha;
            interactable = g->interactable;
            blocks = g->blocksRaycasts;
        } else {
            alpha *= g->alpha;
            interactable = interactable && g->interactable;
            blocks = blocks && g->blocksRaycasts;
        }
    }
    alpha = Mathf::Clamp01(alpha);
    if (!isRoot) angle = Mathf::WrapAngle180(angle - object.transform().localEulerAngles().z);

    for (auto& comp : object.components())
        if (!comp->destroyed() && (RolesOf(*comp) & kSelectable)) static_cast<Selectable*>(comp.get())->ApplyTint();

    Node n;
    n.object = &object;
    n.rect = screen;
    n.clipped = clip != nullptr;
    if (clip) n.clip = *clip;
    n.alpha = alpha;
    n.interactable = interactable;
    n.blocks = blocks;
    n.scale = std::fabs(s2.y);
    n.angle = angle;
    n.canvas = canvas;
    size_t index = nodes_.size();
    nodes_.push_back(n);

    Rect childClip;
    const Rect* cc = clip;
    if (auto* m = First<RectMask>(object, kMask); m && m->enabled()) {
        childClip = clip ? Intersect(*clip, screen) : screen;
        cc = &childClip;
    }
    // Children may be added by the controls' callbacks later, never during the walk.
    const auto& children = object.transform().children();
    for (size_t k = 0; k < children.size(); ++k)
        Visit(children[k]->gameObject(), local, o2, s2, alpha, interactable, blocks, cc, angle, canvas, false);
    nodes_[index].end = int(nodes_.size());
}

// --- Pointer routing ------------------------------------------------------------------

int UISystem::HitNode(Vec2 out) const {
    for (size_t ci = canvases_.size(); ci-- > 0;) {
        const CanvasSlot& slot = canvases_[ci];
        if (slot.last <= slot.first || slot.scale <= 0.0f) continue;
        Vec2 p = out / slot.scale;
        for (size_t i = slot.last; i-- > slot.first;) {
            const Node& n = nodes_[i];
            // A faded-out panel draws nothing, so it catches nothing either.
            if (!n.blocks || n.alpha <= 0.0f || !n.rect.Contains(p) || (n.clipped && !n.clip.Contains(p))) continue;
            for (auto& comp : n.object->components()) {
                if (comp->destroyed() || !comp->enabled()) continue;
                if (auto* img = dynamic_cast<UIImage*>(comp.get()); img && img->raycastTarget) return int(i);
                if (auto* txt = dynamic_cast<Text*>(comp.get()); txt && txt->raycastTarget) return int(i);
            }
        }
    }
    return -1;
}

GameObject* UISystem::Raycast(Vec2 outputPixels) {
    Layout();
    int i = HitNode(outputPixels);
    return i < 0 ? nullptr : nodes_[size_t(i)].object;
}

PointerHandler* UISystem::FindHandler(int node, bool press) const {
    if (node < 0) return nullptr;
    const Canvas* root = canvases_[size_t(nodes_[size_t(node)].canvas)].canvas;
    for (Transform* t = &nodes_[size_t(node)].object->transform(); t; t = t->parent()) {
        for (auto& comp : t->gameObject().components()) {
            auto* h = dynamic_cast<PointerHandler*>(comp.get());
            if (!h || h->destroyed() || !h->isActiveAndEnabled()) continue;
            if (press ? h->WantsPress() : h->WantsDrag()) return h;
        }
        if (&t->gameObject() == &root->gameObject()) break;
    }
    return nullptr;
}

bool UISystem::IsUnder(int node, const PointerHandler& handler) const {
    if (node < 0) return false;
    for (Transform* t = &nodes_[size_t(node)].object->transform(); t; t = t->parent())
        if (&t->gameObject() == &handler.gameObject()) return true;
    return false;
}

void UISystem::BeginFrame() {
    // With no pointer, no mouse, no typing and nothing held there is nothing to
    // route; unless a scroll view must glide, the layout then waits for the next
    // drawing. Headless races save a walk over every canvas each frame this way.
    if (World::HasCurrent()) {
        if (Input* in = World::Current().FindSystem<Input>()) {
            in->BeginFrame();
            PressByKeys(*in);
            if (in->pointers().empty() && pointers_.empty() && !in->mousePresent() && in->mouseWheel() == 0.0f &&
                !focused_ && in->textEdits().empty()) {
                if (!scrollViews_) return;
                Layout(); // a scroll view keeps its content in bounds by the fresh layout
                const float dt = World::Current().time().unscaledDeltaTime;
                for (size_t i = 0; i < nodes_.size(); ++i)
                    if (auto* sr = nodes_[i].object->GetComponent<ScrollRect>(); sr && sr->isActiveAndEnabled())
                        sr->Tick(dt);
                return;
            }
        }
    }
    Layout();
    Route();
}

void UISystem::Route() {
    if (!World::HasCurrent()) return;
    World& world = World::Current();
    Input* in = world.FindSystem<Input>();
    if (!in) return;
    in->BeginFrame();  // this frame's events, whichever system runs first
    const float dt = world.time().unscaledDeltaTime;

    for (auto& st : pointers_) st.seen = false;
    for (const Pointer& p : in->pointers()) {
        Vec2 out = WindowToOutput(p.position);
        int hit = HitNode(out);
        auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const PointerState& s) { return s.id == p.id; });
        if (it == pointers_.end()) {
            if (p.phase != PointerPhase::Began) continue;  // pressed before the UI listened
            PointerState st;
            st.id = p.id;
            st.seen = true;
            st.press = FindHandler(hit, true);
            if (auto* s = dynamic_cast<Selectable*>(st.press); s && !s->IsInteractable()) st.press = nullptr;
            st.drag = FindHandler(hit, false);
            st.canvas = hit >= 0 ? nodes_[size_t(hit)].canvas : 0;
            st.pressPos = st.lastPos = out / CanvasScaleOf(st.canvas);
            pointers_.push_back(st);
            PointerEvent e{p.id, st.pressPos, st.pressPos, {}, dt, true};
            // Pressing anywhere but the focused field ends its edit; that callback
            // may hide the control just pressed, which then forgets it.
            if (focused_ && st.press != focused_) Focus(nullptr);
            if (PointerHandler* press = pointers_.back().press) press->PointerDown(e);
            continue;
        }
        size_t si = size_t(it - pointers_.begin());
        pointers_[si].seen = true;
        Vec2 cp = out / CanvasScaleOf(pointers_[si].canvas);
        PointerEvent e{p.id, cp, pointers_[si].pressPos, cp - pointers_[si].lastPos, dt, false};
        pointers_[si].lastPos = cp;
        if (PointerHandler* press = pointers_[si].press) {
            e.over = IsUnder(hit, *press);
            if (auto* s = dynamic_cast<Selectable*>(press)) s->pressedOver_ = e.over;
        }
        // Callbacks below may forget handlers; re-read the state after each one.
        if (p.phase == PointerPhase::Moved || p.phase == PointerPhase::Stationary) {
            PointerState& st = pointers_[si];
            if (st.press && st.press->FollowsPointer()) {
                if (p.phase == PointerPhase::Moved) st.press->PointerMove(e);
            } else if (!st.dragging && st.drag && (cp - st.pressPos).Length() > kDragThreshold) {
                st.dragging = true;
                st.eligible = false;
                st.drag->BeginDrag(e);
            } else if (st.dragging && st.drag) {
                st.drag->Drag(e);
            }
            continue;
        }
        // Ended or cancelled.
        if (pointers_[si].dragging && pointers_[si].drag) pointers_[si].drag->EndDrag(e);
        if (PointerHandler* press = pointers_[si].press) {
            bool click = p.phase == PointerPhase::Ended && pointers_[si].eligible && e.over;
            press->PointerUp(e);
            if (click && pointers_[si].press) pointers_[si].press->PointerClick(e);
        }
        pointers_.erase(pointers_.begin() + std::ptrdiff_t(si));
    }
    // Pointers that vanished without a release (input reset): let go of their controls.
    for (size_t i = 0; i < pointers_.size();) {
        if (pointers_[i].seen) {
            ++i;
            continue;
        }
        PointerState st = pointers_[i];
        pointers_.erase(pointers_.begin() + std::ptrdiff_t(i));
        PointerEvent e{st.id, st.lastPos, st.pressPos, {}, dt, false};
        if (st.dragging && st.drag) st.drag->EndDrag(e);
        if (st.press) st.press->PointerUp(e);
    }

    // Mouse hover and wheel.
    PointerHandler* hover = nullptr;
    int mouseHit = -1;
    if (in->mousePresent()) {
        mouseHit = HitNode(WindowToOutput(in->mousePosition()));
        hover = FindHandler(mouseHit, true);
    }
    if (hover != hovered_) {
        if (auto* s = dynamic_cast<Selectable*>(hovered_)) s->hovered_ = false;
        hovered_ = hover;
        if (auto* s = dynamic_cast<Selectable*>(hovered_)) s->hovered_ = true;
    }
    if (in->mouseWheel() != 0.0f && mouseHit >= 0)
        if (PointerHandler* scroll = FindHandler(mouseHit, false)) scroll->Scroll(in->mouseWheel());

    if (focused_) focused_->Apply(in->textEdits());

    for (size_t i = 0; i < nodes_.size(); ++i)
        if (auto* sr = nodes_[i].object->GetComponent<ScrollRect>(); sr && sr->isActiveAndEnabled()) sr->Tick(dt);
}

void UISystem::Focus(InputField* field) {
    if (field == focused_ && (!field || field->focused_)) return;
    InputField* old = focused_;
    focused_ = field;
    if (old && old != field && old->focused_) {
        old->focused_ = false;
        old->Refresh();
        old->onEndEdit.Invoke(old->text);
    }
    if (field && focused_ == field) {
        field->focused_ = true;
        field->caret_ = int(utf8::Length(field->text));
        field->focusTime_ = World::HasCurrent() ? World::Current().time().realtimeSinceStartup : 0.0;
    }
    bool want = focused_ != nullptr;
    if (want != textInputOn_ && SDL_WasInit(SDL_INIT_VIDEO)) {
        if (want) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    textInputOn_ = want;
}

// --- Automation -----------------------------------------------------------------------

bool UISystem::Usable(GameObject& object, Selectable*& out, std::string& error) {
    out = nullptr;
    if (object.destroyed()) return error = "'" + object.name + "' is destroyed", false;
    if (!object.activeInHierarchy()) return error = "'" + object.name + "' is hidden", false;
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return error = "'" + object.name + "' is not on a shown canvas", false;
    Selectable* s = object.GetComponent<Selectable>();
    if (!s) return error = "'" + object.name + "' has no button", false;
    if (!s->enabled()) return error = "'" + object.name + "': its control is disabled", false;
    if (!s->IsInteractable()) return error = "'" + object.name + "' is not interactable", false;
    out = s;
    return true;
}

bool UISystem::ReachableAtCentre(GameObject& object, const PointerHandler& control, std::string& error) {
    Layout();
    return Reachable(object, control, error);
}

bool UISystem::Reachable(GameObject& object, const PointerHandler& control, std::string& error) const {
    int self = -1;
    for (size_t i = 0; i < nodes_.size() && self < 0; ++i)
        if (nodes_[i].object == &object) self = int(i);
    if (self < 0) return error = "'" + object.name + "' is not laid out on a shown canvas", false;
    const Node& n = nodes_[size_t(self)];
    const CanvasSlot& slot = canvases_[size_t(n.canvas)];
    const Vec2 centre = n.rect.Center();
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > slot.size.x || centre.y > slot.size.y)
        return error = "'" + object.name + "' is off screen", false;
    const int hit = HitNode(centre * slot.scale);
    if (hit >= 0 && FindHandler(hit, true) == &control) return true;
    if (hit < 0) return error = "nothing at the centre of '" + object.name + "' takes the pointer", false;
    const GameObject* cover = nodes_[size_t(hit)].object;
    return error = "'" + object.name + "' is covered by '" + cover->name + "'", false;
}

void UISystem::ClickNow(GameObject& object, Selectable& s) {
    PointerEvent e{kAutomationPointer, {}, {}, {}, 0.0f, true};
    if (const UIRect* r = object.GetComponent<UIRect>()) e.position = e.pressPosition = r->screenRect().Center();
    ObjectRef alive(&object);
    s.PointerDown(e);
    if (!alive || !s.isActiveAndEnabled()) return;
    s.PointerUp(e);
    if (alive && s.isActiveAndEnabled()) s.PointerClick(e);
}

bool UISystem::Click(GameObject& object, std::string& error) {
    Selectable* s = nullptr;
    if (!Usable(object, s, error) || !ReachableAtCentre(object, *s, error)) return false;
    ClickNow(object, *s);
    return true;
}

bool UISystem::ClickForce(GameObject& object, std::string& error) {
    Selectable* s = nullptr;
    if (!Usable(object, s, error)) return false;
    ClickNow(object, *s);
    return true;
}

bool UISystem::Press(GameObject& object, std::string& error) {
    Selectable* s = nullptr;
    if (!Usable(object, s, error)) return false;
    if (std::find(automationPressed_.begin(), automationPressed_.end(), s) != automationPressed_.end())
        return error = "'" + object.name + "' is already pressed", false;
    if (!ReachableAtCentre(object, *s, error)) return false;
    PointerEvent e{kAutomationPointer, {}, {}, {}, 0.0f, true};
    if (const UIRect* r = object.GetComponent<UIRect>()) e.position = e.pressPosition = r->screenRect().Center();
    automationPressed_.push_back(s);
    s->PointerDown(e);
    return true;
}

void UISystem::HoldKeyNavigation() {
    if (!World::HasCurrent()) return;
    navigationHeld_ = World::Current().time().frameCount;
    keyFocus_ = nullptr;
}

bool UISystem::keyNavigation() const {
    return !World::HasCurrent() || navigationHeld_ < World::Current().time().frameCount - 1;
}

int UISystem::NodeOf(const GameObject* object) const {
    if (!object) return -1;
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].object == object) return int(i);
    return -1;
}

Selectable* UISystem::Focusable(size_t node) {
    GameObject& object = *nodes_[node].object;
    Selectable* s = nullptr;
    if (Button* b = object.GetComponent<Button>()) {
        // A hold control (the pedals): pressed from the keys it would let go at once.
        if (b->onClick.empty() && !(b->onDown.empty() && b->onUp.empty())) return nullptr;
        s = b;
    } else {
        s = object.GetComponent<Toggle>();
    }
    if (!s || !nodes_[node].interactable || nodes_[node].alpha <= 0.0f) return nullptr;
    std::string why;
    Selectable* usable = nullptr;
    if (!Usable(object, usable, why) || usable != s || !Reachable(object, *s, why)) return nullptr;
    return s;
}

void UISystem::Navigate(Input&, Vec2 dir) {
    Layout();
    const int from = NodeOf(keyFocus_.get());
    const bool fromUsable = from >= 0 && Focusable(size_t(from));
    // Compare in output pixels: canvases may scale differently.
    auto centreOf = [&](size_t i) { return nodes_[i].rect.Center() * canvases_[size_t(nodes_[i].canvas)].scale; };
    int best = -1;
    float bestScore = 0.0f;
    if (!fromUsable) {
        // The first move picks the control nearest the middle of the screen:
        // on most screens the main one (Play, the dialog's answer).
        const Vec2 middle = outputSize() * 0.5f;
        for (size_t i = 0; i < nodes_.size(); ++i) {
            if (!Focusable(i)) continue;
            const Vec2 d = centreOf(i) - middle;
            const float score = d.x * d.x + d.y * d.y;
            if (best < 0 || score < bestScore) best = int(i), bestScore = score;
        }
    } else {
        const Vec2 at = centreOf(size_t(from));
        for (size_t i = 0; i < nodes_.size(); ++i) {
            if (int(i) == from || !Focusable(i)) continue;
            const Vec2 d = centreOf(i) - at;
            const float along = d.x * dir.x + d.y * dir.y;
            if (along <= 1.0f) continue;
            const float across = std::abs(d.x * dir.y - d.y * dir.x);
            // Straight ahead beats diagonal: a row's neighbour before the row below.
            const float score = along + 2.5f * across;
            if (best < 0 || score < bestScore) best = int(i), bestScore = score;
        }
    }
    if (best >= 0) keyFocus_ = nodes_[size_t(best)].object;
}

void UISystem::PressByKeys(Input& in) {
    if (keyNavigation()) {
        Vec2 dir{};
        if (in.GetKeyDown(SDL_SCANCODE_UP) || in.GetPadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_UP)) dir = {0.0f, -1.0f};
        if (in.GetKeyDown(SDL_SCANCODE_DOWN) || in.GetPadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) dir = {0.0f, 1.0f};
        if (in.GetKeyDown(SDL_SCANCODE_LEFT) || in.GetPadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) dir = {-1.0f, 0.0f};
        if (in.GetKeyDown(SDL_SCANCODE_RIGHT) || in.GetPadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) dir = {1.0f, 0.0f};
        // The stick moves one step per push, like a d-pad press.
        const Vec2 stick{in.PadAxis(SDL_CONTROLLER_AXIS_LEFTX), in.PadAxis(SDL_CONTROLLER_AXIS_LEFTY)};
        const Vec2 pushed{stick.x > 0.6f ? 1.0f : stick.x < -0.6f ? -1.0f : 0.0f,
                          stick.y > 0.6f ? 1.0f : stick.y < -0.6f ? -1.0f : 0.0f};
        if (pushed.x != stickHeld_.x && pushed.x != 0.0f) dir = {pushed.x, 0.0f};
        else if (pushed.y != stickHeld_.y && pushed.y != 0.0f) dir = {0.0f, pushed.y};
        stickHeld_ = pushed;
        // Arrow keys edit a text field being typed in; they do not move the focus.
        if ((dir.x != 0.0f || dir.y != 0.0f) && !focused_) Navigate(in, dir);
        if (keyFocus_ && (in.GetKeyDown(SDL_SCANCODE_RETURN) || in.GetKeyDown(SDL_SCANCODE_KP_ENTER) ||
                          in.GetKeyDown(SDL_SCANCODE_SPACE) || in.GetPadButtonDown(SDL_CONTROLLER_BUTTON_A)) &&
            !focused_) {
            Layout();
            const int n = NodeOf(keyFocus_.get());
            if (Selectable* s = n >= 0 ? Focusable(size_t(n)) : nullptr) {
                ClickNow(*keyFocus_.get(), *s);
                return;
            }
            keyFocus_ = nullptr; // it went away; the keys fall back to the dialog's own button
        }
    }
    const bool submit = in.GetKeyDown(SDL_SCANCODE_RETURN) || in.GetKeyDown(SDL_SCANCODE_KP_ENTER) ||
                        in.GetKeyDown(SDL_SCANCODE_SPACE) || in.GetPadButtonDown(SDL_CONTROLLER_BUTTON_A);
    const bool cancel = in.GetKeyDown(SDL_SCANCODE_ESCAPE) || in.GetPadButtonDown(SDL_CONTROLLER_BUTTON_B);
    // A text field being edited takes its own keys (Enter ends the edit).
    if ((!submit && !cancel) || focused_) return;
    Layout();
    // Later nodes are drawn on top; the top-most usable button takes the key.
    for (size_t i = nodes_.size(); i-- > 0;) {
        GameObject& object = *nodes_[i].object;
        auto* b = object.GetComponent<Button>();
        if (!b || !((submit && b->submitKeys) || (cancel && b->cancelKey))) continue;
        Selectable* s = nullptr;
        std::string why;
        if (!nodes_[i].interactable || !Usable(object, s, why) || !Reachable(object, *s, why)) continue;
        ClickNow(object, *s);
        return;
    }
}

bool UISystem::Release(GameObject& object, std::string& error) {
    Selectable* s = object.destroyed() ? nullptr : object.GetComponent<Selectable>();
    auto it = s ? std::find(automationPressed_.begin(), automationPressed_.end(), s) : automationPressed_.end();
    if (it == automationPressed_.end()) return error = "'" + object.name + "' is not pressed", false;
    automationPressed_.erase(it);
    PointerEvent e{kAutomationPointer, {}, {}, {}, 0.0f, false};
    s->PointerUp(e);
    return true;
}

// --- Drawing ----------------------------------------------------------------------------

void UISystem::EnsureRenderers(RenderDevice& device) {
    if (drawDevice_ != &device || drawRenderer_ != device.Renderer()) {
        AttachDevice(nullptr);
        text_ = std::make_unique<TextRenderer>(device);
        renderer_ = std::make_unique<UiRenderer>(device, *text_);
        std::filesystem::path base = World::HasCurrent() ? World::Current().loader().dataDir() : std::filesystem::path{};
        ownTextures_ = std::make_unique<TextureCache>(device, base);
        skin_ = std::make_unique<UiSkin>(device);
        drawDevice_ = &device;
        drawRenderer_ = device.Renderer();
    }
    device_ = &device;
}

void UISystem::PrepareText(RenderDevice& device) {
    if (!device.IsOpen()) return;
    EnsureRenderers(device);
    if (!canvasesChanged_ && !text_->WantsPrepare()) return;
    canvasesChanged_ = false;
    Layout();
    UiRenderer& ui = *renderer_;
    UiPaint paint{ui, *textures(), *skin_, 0.0};
    // The same walk as Draw, for the labels only; clipping changes no text.
    for (const CanvasSlot& slot : canvases_) {
        if (slot.last <= slot.first) continue;
        CanvasScaler scaler(slot.canvas->referenceResolution, slot.canvas->matchWidthOrHeight, slot.canvas->expand);
        scaler.SetOutputSize(device.OutputSize());
        ui.SetScaler(scaler);
        for (size_t i = slot.first; i < slot.last; ++i) {
            const Node& n = nodes_[i];
            if (n.alpha <= 0.0f) {
                i = size_t(n.end) - 1;
                continue;
            }
            if (n.clipped && (n.clip.w <= 0.0f || n.clip.h <= 0.0f)) continue;
            for (auto& comp : n.object->components()) {
                if (comp->destroyed() || !comp->enabled()) continue;
                if (auto* txt = dynamic_cast<Text*>(comp.get())) txt->Prepare(paint, n.rect, n.alpha, n.scale);
            }
        }
    }
}

void UISystem::Draw(RenderDevice& device) {
    if (!device.IsOpen()) return;
    EnsureRenderers(device);
    Layout();
    UiRenderer& ui = *renderer_;
    ui.BeginFrame();
    UiPaint paint{ui, *textures(), *skin_, World::HasCurrent() ? World::Current().time().realtimeSinceStartup : 0.0};

    struct After {
        int end;
        const InputField* field;
        float alpha;
        bool clipped;
        Rect clip;
    };
    // Fixed-size: text fields nested in text fields are not a thing.
    After after[16];
    int afterCount = 0;
    bool clipOn = false;
    Rect clipNow;
    auto setClip = [&](bool on, const Rect& r) {
        if (on == clipOn && (!on || r == clipNow)) return;
        if (clipOn) ui.PopClip();
        if (on) ui.PushClip(r);
        clipOn = on;
        clipNow = r;
    };
    auto flushAfter = [&](int upTo) {
        while (afterCount > 0 && after[afterCount - 1].end <= upTo) {
            const After& a = after[--afterCount];
            setClip(a.clipped, a.clip);
            a.field->DrawCaret(paint, a.alpha);
        }
    };

    for (const CanvasSlot& slot : canvases_) {
        if (slot.last <= slot.first) continue;
        CanvasScaler scaler(slot.canvas->referenceResolution, slot.canvas->matchWidthOrHeight, slot.canvas->expand);
        scaler.SetOutputSize(device.OutputSize());
        ui.SetScaler(scaler);
        for (size_t i = slot.first; i < slot.last; ++i) {
            flushAfter(int(i));
            const Node& n = nodes_[i];
            if (n.alpha <= 0.0f) {
                i = size_t(n.end) - 1;  // a faded-out subtree draws nothing
                continue;
            }
            setClip(n.clipped, n.clip);
            if (n.clipped && (n.clip.w <= 0.0f || n.clip.h <= 0.0f)) continue;
            for (auto& comp : n.object->components()) {
                if (comp->destroyed() || !comp->enabled()) continue;
                Component* c = comp.get();
                if (auto* img = dynamic_cast<UIImage*>(c)) img->Draw(paint, n.rect, n.alpha, n.angle);
                else if (auto* txt = dynamic_cast<Text*>(c)) txt->Draw(paint, n.rect, n.alpha, n.scale);
                else if (auto* chart = dynamic_cast<LineChart*>(c)) chart->Draw(paint, n.rect, n.alpha);
                else if (auto* f = dynamic_cast<InputField*>(c); f && f->isFocused() && afterCount < 16)
                    after[afterCount++] = {n.end, f, n.alpha, n.clipped, n.clip};
            }
        }
        flushAfter(int(slot.last));
        setClip(false, {});
        // The keyboard focus, over everything of its canvas.
        const int f = keyNavigation() ? NodeOf(keyFocus_.get()) : -1;
        if (f >= int(slot.first) && f < int(slot.last) && nodes_[size_t(f)].alpha > 0.0f) {
            const Node& n = nodes_[size_t(f)];
            const float pad = 5.0f;
            const Rect ring{n.rect.x - pad, n.rect.y - pad, n.rect.w + 2 * pad, n.rect.h + 2 * pad};
            ui.DrawRectOutline(ring, Color(0, 0, 0, 160), 8.0f);
            ui.DrawRectOutline(ring, kFocusColor, 4.0f);
        }
    }
}

} // namespace eng
