#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/ObjectRef.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace eng {

class Canvas;
class GameObject;
class Input;
class InputField;
class PointerHandler;
class RenderDevice;
class TextRenderer;
class TextureCache;
class UiRenderer;
class UiSkin;

// Lays out, runs and draws every canvas of the world.
//
// Each frame begins (after Input has taken the frame's events) with a layout,
// then pointer routing: a press goes to the top-most raycast target under the
// pointer (canvas sorting order first, then tree order: later siblings are on
// top); hidden objects, disabled components and canvas groups that do not
// block raycasts are passed over. Then typing into the focused text field and
// the scroll views' glide. Draw(device) lays out again (scripts and
// animations moved things) and draws; the world renderer calls it after the
// 3D pass, and tests may call it on a headless device between
// RenderDevice::BeginFrame and EndFrame.
//
// Pointer positions come from Input in window pixels and are turned into
// output pixels by the attached device (the one last drawn to), then into
// canvas units by each canvas's scale.
class UISystem : public EngineSystem {
public:
    static constexpr float kDragThreshold = 10.0f;  // canvas units before a press becomes a drag

    UISystem();
    ~UISystem() override;

    void BeginFrame() override;
    void ObjectDestroyed(GameObject& object) override;

    // Draws every canvas through the device's 2D renderer.
    void Draw(RenderDevice& device);
    // Before a frame draws anything: rasterises the labels the frame will show
    // when new ones are likely (a fresh screen, changing text), so their uploads
    // do not stall the drawing already queued.
    void PrepareText(RenderDevice& device);
    // Lays out every canvas for the current output size (done every frame;
    // call it yourself to read rectangles right after building a tree).
    void Layout();

    // The device whose window the pointer positions refer to (Draw attaches it
    // too). Attaching another one, or null before a device closes, lets go of
    // the fonts and textures made for the previous one.
    void AttachDevice(RenderDevice* device);
    // Output size when no device is attached (tests without drawing).
    void SetOutputSize(Vec2 pixels) { outputSize_ = pixels; }
    Vec2 outputSize() const;
    // Shares the world renderer's texture cache; otherwise the system keeps its own.
    void SetTextureCache(TextureCache* cache) { sharedTextures_ = cache; }
    // The cache pictures are looked up in (null before the first Draw unless shared).
    TextureCache* textures() const;

    // Top-most raycast target at a point in output pixels, or null.
    GameObject* Raycast(Vec2 outputPixels);

    // --- Automation: use a control the way a pointer would --------------------
    // Presses and releases the button (or toggle) on `object` as a pointer at
    // its centre would. Fails with a reason when there is none, it is hidden or
    // disabled, not interactable, off screen, or when the pointer's hit test at
    // its centre lands on something else (the reason names what covers it).
    bool Click(GameObject& object, std::string& error);
    // The same without the hit test: a control under a covering panel.
    bool ClickForce(GameObject& object, std::string& error);
    // Press and release separately, for hold buttons (pedals, tilt); the press
    // goes through the hit test as Click does.
    bool Press(GameObject& object, std::string& error);
    bool Release(GameObject& object, std::string& error);
    // True when a pointer at the centre of `object` would reach `control`;
    // otherwise false with the reason.
    bool ReachableAtCentre(GameObject& object, const PointerHandler& control, std::string& error);

    // --- Keyboard and game-controller focus --------------------------------------
    // The arrow keys (or a controller's d-pad and left stick) move a visible
    // focus between the buttons and toggles a pointer could press; Enter,
    // Space or the controller's A press the focused one. The focus lands only
    // on shown, interactable, uncovered controls, and lets go of one that stops
    // being so. Hold controls (pedals) are left out. Escape or B press the
    // top-most cancel button (Button::cancelKey).
    GameObject* keyFocus() const { return keyFocus_.get(); }
    // The arrow keys drive this frame (a race running): until a frame passes
    // without this call, no focus moves or shows. Asked anew every frame, so a
    // scene that does not drive gets its menus back by itself.
    void HoldKeyNavigation();
    bool keyNavigation() const;
    static constexpr Color kFocusColor = Color(255, 214, 64);

    // --- For the controls ---------------------------------------------------------
    InputField* focused() const { return focused_; }
    void Focus(InputField* field);
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void Forget(PointerHandler& handler);
    // A scroll view was shown: the next frames lay out and keep it in bounds
    // even when nothing draws (headless) and no pointer is down.
    void NoteScrollView() { scrollViews_ = true; }

private:
    // The text and UI renderers made for `device` (again when it changed).
    void EnsureRenderers(RenderDevice& device);
    struct Node;
    struct PointerState;
    struct CanvasSlot;

    void LayoutCanvas(size_t slot);
    void Visit(GameObject& object, const Rect& parentLocal, Vec2 offset, Vec2 scale, float alpha, bool interactable,
               bool blocks, const Rect* clip, float angle, int canvas, bool isRoot);
    int HitNode(Vec2 outputPixels) const;
    PointerHandler* FindHandler(int node, bool press) const;
    bool IsUnder(int node, const PointerHandler& handler) const;
    void Route();
    Vec2 WindowToOutput(Vec2 window) const;
    float CanvasScaleOf(int node) const;
    bool Usable(GameObject& object, class Selectable*& out, std::string& error);
    void ClickNow(GameObject& object, class Selectable& control);
    bool Reachable(GameObject& object, const PointerHandler& control, std::string& error) const;
    void PressByKeys(Input& input);
    // The node's control if the focus may rest on it.
    Selectable* Focusable(size_t node);
    void Navigate(Input& input, Vec2 direction);
    int NodeOf(const GameObject* object) const;

    std::vector<CanvasSlot> canvases_;
    std::vector<Node> nodes_;
    std::vector<PointerState> pointers_;
    std::vector<PointerHandler*> automationPressed_;
    PointerHandler* hovered_ = nullptr;
    InputField* focused_ = nullptr;
    ObjectRef keyFocus_;
    long long navigationHeld_ = -2; // the last frame that held the navigation off
    Vec2 stickHeld_{}; // the left stick's direction already acted on
    unsigned long long canvasCounter_ = 0;

    RenderDevice* device_ = nullptr;
    Vec2 outputSize_{0.0f, 0.0f};
    bool scrollViews_ = true; // the last layout met a scroll view
    TextureCache* sharedTextures_ = nullptr;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<UiRenderer> renderer_;
    std::unique_ptr<TextureCache> ownTextures_;
    std::unique_ptr<UiSkin> skin_;
    bool canvasesChanged_ = true;  // a canvas came since the last prepared frame
    RenderDevice* drawDevice_ = nullptr;  // the device the renderers above were made for
    const void* drawRenderer_ = nullptr;
    bool textInputOn_ = false;
};

} // namespace eng
