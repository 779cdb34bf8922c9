// Builds a sample menu with every kind of control, draws it headless at two
// window sizes and writes the pictures to the temp folder (crest_ui_menu_*.png)
// for a person to look at; the checks below pin down what must be visible.
#include <filesystem>

#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/UiFixture.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::TextAnchor;
using eng::Vec2;

const Color kPanel(30, 44, 74, 235), kGreen(52, 190, 108), kBlue(58, 123, 213), kGrey(92, 102, 124),
    kGold(245, 184, 65), kInk(236, 241, 250), kMuted(160, 172, 196), kTrack(16, 24, 42, 220);

class MenuBuilder {
public:
    explicit MenuBuilder(eng::World& w) : world_(w) {}

    GameObject& Box(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 pos = {}) {
        GameObject& o = world_.CreateObject(name, &parent.transform());
        o.AddComponent<eng::UIRect>().Place(anchor, size, pos, pivot);
        return o;
    }
    GameObject& Fill(const std::string& name, GameObject& parent, float margin = 0.0f) {
        GameObject& o = world_.CreateObject(name, &parent.transform());
        o.AddComponent<eng::UIRect>().Stretch(margin);
        return o;
    }
    eng::UIImage& Paint(GameObject& o, Color c, float radius = 0.0f, float shadow = 0.0f) {
        auto& img = o.AddComponent<eng::UIImage>();
        img.color = c;
        img.cornerRadius = radius;
        img.shadow = shadow;
        return img;
    }
    eng::Text& Label(GameObject& o, const std::string& text, float size, bool bold, Color c,
                     TextAnchor align = TextAnchor::MiddleCenter) {
        auto& t = o.AddComponent<eng::Text>();
        t.text = text;
        t.fontSize = size;
        t.bold = bold;
        t.color = c;
        t.alignment = align;
        return t;
    }
    eng::Button& Button(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 pos,
                        const std::string& text, Color c, float textSize = 30.0f) {
        GameObject& o = Box(name, parent, anchor, pivot, size, pos);
        Paint(o, c, size.y * 0.5f, 10.0f);
        auto& b = o.AddComponent<eng::Button>();
        eng::Text& t = Label(Fill("Label", o, 8.0f), text, textSize, true, Color::White());
        t.shadow = true;
        t.effectColor = Color(0, 0, 0, 90);
        return b;
    }

private:
    eng::World& world_;
};

class MenuLook : public UiTest {
protected:
    void Build() {
        MenuBuilder m(world);
        GameObject& canvas = MakeCanvas("Menu");
        eng::UIImage& bg = m.Paint(m.Fill("Backdrop", canvas), Color::White());
        bg.sprite = "gen/menu_backdrop";
        bg.raycastTarget = false;

        // Top bar: title and coins.
        GameObject& bar = m.Box("TopBar", canvas, {0.5f, 1}, {0.5f, 1}, {0, 84});
        auto& barRect = *bar.GetComponent<eng::UIRect>();
        barRect.anchorMin = {0, 1};
        barRect.anchorMax = {1, 1};
        m.Paint(bar, Color(8, 12, 24, 120));
        m.Label(m.Box("Title", bar, {0, 0.5f}, {0, 0.5f}, {420, 60}, {40, 0}), "CRESTLINE", 40, true, kInk,
                TextAnchor::MiddleLeft)
            .shadow = true;
        GameObject& coins = m.Box("Coins", bar, {1, 0.5f}, {1, 0.5f}, {210, 52}, {-32, 0});
        m.Paint(coins, Color(255, 255, 255, 28), 26);
        m.Paint(m.Box("Coin", coins, {0, 0.5f}, {0, 0.5f}, {36, 36}, {8, 0}), kGold, 18);
        m.Label(m.Box("Count", coins, {0, 0.5f}, {0, 0.5f}, {150, 44}, {52, 0}), "12 500", 28, true, kInk,
                TextAnchor::MiddleLeft);

        // Settings card.
        GameObject& card = m.Box("Settings", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {540, 520}, {-310, -40});
        eng::UIImage& cardImg = m.Paint(card, kPanel, 26, 22);
        cardImg.outlineWidth = 2;
        cardImg.outlineColor = Color(255, 255, 255, 36);
        m.Label(m.Box("Header", card, {0, 1}, {0, 1}, {476, 56}, {32, -24}), "Настройки", 34, true, kInk,
                TextAnchor::MiddleLeft);
        auto row = [&](const std::string& name, const std::string& text, float y) -> GameObject& {
            GameObject& r = m.Box(name, card, {0, 1}, {0, 1}, {476, 60}, {32, y});
            m.Label(m.Box("Caption", r, {0, 0.5f}, {0, 0.5f}, {170, 56}), text, 24, false, kMuted,
                    TextAnchor::MiddleLeft);
            return r;
        };
        // Music volume: a slider.
        GameObject& music = row("MusicRow", "Музыка", -104);
        GameObject& sliderObj = m.Box("Volume", music, {1, 0.5f}, {1, 0.5f}, {290, 44});
        m.Paint(sliderObj, Color::Clear());
        GameObject& track = m.Box("Track", sliderObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {290, 12});
        track.GetComponent<eng::UIRect>()->anchorMin.x = 0;
        track.GetComponent<eng::UIRect>()->anchorMax.x = 1;
        track.GetComponent<eng::UIRect>()->sizeDelta.x = 0;
        m.Paint(track, kTrack, 6).raycastTarget = false;
        GameObject& fill = m.Fill("Fill", track);
        m.Paint(fill, kGreen, 6).raycastTarget = false;
        GameObject& handleArea = m.Fill("HandleArea", sliderObj);
        handleArea.GetComponent<eng::UIRect>()->sizeDelta = {-32, 0};
        GameObject& handle = m.Box("Handle", handleArea, {0, 0.5f}, {0.5f, 0.5f}, {34, 34});
        m.Paint(handle, Color::White(), 17, 6).raycastTarget = false;
        slider = &sliderObj.AddComponent<eng::Slider>();
        slider->fillRect = fill.GetComponent<eng::UIRect>();
        slider->handleRect = handle.GetComponent<eng::UIRect>();
        slider->value = 0.7f;

        // Shadows: a sliding switch.
        GameObject& shadows = row("ShadowRow", "Тени", -180);
        GameObject& sw = m.Box("Switch", shadows, {1, 0.5f}, {1, 0.5f}, {88, 46});
        m.Paint(sw, Color(70, 82, 108), 23);
        GameObject& lit = m.Fill("Lit", sw);
        eng::UIImage& litImg = m.Paint(lit, kGreen, 23);
        litImg.raycastTarget = false;
        GameObject& knobArea = m.Fill("KnobArea", sw, 5.0f);
        GameObject& knob = m.Box("Knob", knobArea, {0, 0.5f}, {0, 0.5f}, {36, 36});
        m.Paint(knob, Color::White(), 18, 4).raycastTarget = false;
        toggle = &sw.AddComponent<eng::Toggle>();
        toggle->graphic = &litImg;
        toggle->knob = knob.GetComponent<eng::UIRect>();
        toggle->isOn = true;

        // Player name: a text field.
        GameObject& name = row("NameRow", "Имя игрока", -256);
        GameObject& fieldObj = m.Box("Name", name, {1, 0.5f}, {1, 0.5f}, {290, 52});
        eng::UIImage& fieldImg = m.Paint(fieldObj, Color(10, 16, 30, 210), 12);
        fieldImg.outlineWidth = 2;
        fieldImg.outlineColor = Color(255, 255, 255, 50);
        GameObject& textArea = m.Fill("Text", fieldObj, 14);
        textArea.GetComponent<eng::UIRect>()->sizeDelta.y = -8;
        eng::Text& fieldText = m.Label(textArea, "", 24, false, kInk, TextAnchor::MiddleLeft);
        GameObject& hintArea = m.Fill("Placeholder", fieldObj, 14);
        hintArea.GetComponent<eng::UIRect>()->sizeDelta.y = -8;
        eng::Text& hint = m.Label(hintArea, "Введите имя", 24, false, Color(130, 140, 160), TextAnchor::MiddleLeft);
        field = &fieldObj.AddComponent<eng::InputField>();
        field->textComponent = &fieldText;
        field->placeholder = &hint;
        field->characterLimit = 16;
        field->SetText("Гонщик");

        // Card buttons.
        m.Button("Back", card, {0, 0}, {0, 0}, {220, 68}, {32, 32}, "Back", kGrey, 26);
        m.Button("Save", card, {1, 0}, {1, 0}, {220, 68}, {-32, 32}, "Сохранить", kGreen, 26);

        // Right column: main actions.
        play = &m.Button("Play", canvas, {0.5f, 0.5f}, {0, 1}, {560, 100}, {20, 230}, "Играть", kGreen, 40);
        m.Button("Garage", canvas, {0.5f, 0.5f}, {0, 1}, {270, 80}, {20, 110}, "Garage", kBlue, 30);
        shop = &m.Button("Shop", canvas, {0.5f, 0.5f}, {0, 1}, {270, 80}, {310, 110}, "Магазин", kBlue, 30);
        shop->interactable = false;

        // Levels: a horizontal scroll view of cards.
        GameObject& levels = m.Box("Levels", canvas, {0.5f, 0.5f}, {0, 1}, {560, 290}, {20, 0});
        m.Paint(levels, kPanel, 26, 22);
        m.Label(m.Box("Header", levels, {0, 1}, {0, 1}, {400, 50}, {28, -16}), "Уровни", 30, true, kInk,
                TextAnchor::MiddleLeft);
        GameObject& view = m.Box("Viewport", levels, {0, 0}, {0, 0}, {504, 196}, {28, 24});
        m.Paint(view, Color::Clear());
        view.AddComponent<eng::RectMask>();
        GameObject& content = m.Box("Content", view, {0, 0.5f}, {0, 0.5f}, {8 * 170.0f - 20.0f, 196});
        const char* worlds[] = {"Лес", "Desert", "Зима", "Cliff", "Пещера", "City", "Порт", "Canyon"};
        const Color tints[] = {Color(46, 125, 80), Color(196, 140, 60), Color(90, 150, 200), Color(120, 100, 90),
                               Color(80, 70, 110), Color(90, 100, 120), Color(50, 110, 140), Color(170, 90, 60)};
        for (int i = 0; i < 8; ++i) {
            GameObject& c = m.Box("Level" + std::to_string(i), content, {0, 0.5f}, {0, 0.5f}, {150, 186},
                                  {float(i) * 170.0f, 0});
            m.Paint(c, tints[i], 18, 6);
            c.AddComponent<eng::Button>();
            m.Label(m.Box("Num", c, {0.5f, 1}, {0.5f, 1}, {130, 80}, {0, -14}), std::to_string(i + 1), 52, true,
                    Color::White())
                .shadow = true;
            m.Label(m.Box("World", c, {0.5f, 0}, {0.5f, 0}, {134, 40}, {0, 46}), worlds[i], 22, true,
                    Color(255, 255, 255, 230));
            m.Label(m.Box("Stars", c, {0.5f, 0}, {0.5f, 0}, {134, 32}, {0, 12}), i < 3 ? "★★☆" : "☆☆☆", 22, false,
                    kGold);
        }
        scroll = &view.AddComponent<eng::ScrollRect>();
        scroll->content = content.GetComponent<eng::UIRect>();
        scroll->vertical = false;

        // A hidden window and a faded-out one: neither may show.
        GameObject& modal = m.Box("Modal", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {-310, 300});
        m.Paint(modal, Color::Red());
        modal.SetActive(false);
        GameObject& faded = m.Box("Faded", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}, {-560, 330});
        m.Paint(faded, Color::Red());
        faded.AddComponent<eng::CanvasGroup>().alpha = 0.0f;
    }

    eng::Image Shoot(Vec2 size, const std::string& name) {
        eng::RenderDevice device;
        eng::RenderDeviceConfig cfg;
        cfg.headless = true;
        cfg.width = int(size.x);
        cfg.height = int(size.y);
        std::string error;
        EXPECT_TRUE(device.Open(cfg, &error)) << error;
        eng::TextureCache textures(device);
        textures.AddImage("gen/menu_backdrop", eng::Image::VerticalGradient(8, 256, Color(36, 58, 102), Color(10, 16, 32)));
        ui.SetTextureCache(&textures);
        ui.AttachDevice(&device);
        input.SetWindowSize(size);
        Frame();
        device.BeginFrame(Color(0, 0, 0));
        ui.Draw(device);
        auto path = std::filesystem::temp_directory_path() / ("crest_ui_menu_" + name + ".png");
        EXPECT_TRUE(device.Screenshot(path, &error)) << error;
        device.EndFrame();
        ui.SetTextureCache(nullptr);
        ui.AttachDevice(nullptr);
        eng::Image img;
        EXPECT_TRUE(img.Load(path, &error)) << error;
        return img;
    }

    Color PixelAt(const eng::Image& img, GameObject& o, Vec2 fraction = {0.5f, 0.5f}) {
        const auto* c = o.GetComponentInParent<eng::Canvas>();
        eng::Rect r = o.GetComponent<eng::UIRect>()->screenRect();
        Vec2 p = (r.Min() + Vec2{r.w * fraction.x, r.h * fraction.y}) * c->scale();
        return img.At(int(p.x), int(p.y));
    }

    eng::Slider* slider = nullptr;
    eng::Toggle* toggle = nullptr;
    eng::InputField* field = nullptr;
    eng::Button* play = nullptr;
    eng::Button* shop = nullptr;
    eng::ScrollRect* scroll = nullptr;
};

bool Near(Color a, Color b, int tol = 6) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}

TEST_F(MenuLook, SampleMenuAtTwoSizes) {
    Build();
    std::string error;
    ASSERT_TRUE(ui.Click(field->gameObject(), error)) << error;  // focused: the caret shows
    for (Vec2 size : {Vec2{1280, 720}, Vec2{800, 480}}) {
        SCOPED_TRACE(int(size.x));
        eng::Image img = Shoot(size, std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        ASSERT_EQ(img.Width(), int(size.x));
        // The main button shows its colour away from its label; the disabled one is dimmed.
        EXPECT_TRUE(Near(PixelAt(img, play->gameObject(), {0.06f, 0.5f}), kGreen)) << int(PixelAt(img, play->gameObject(), {0.06f, 0.5f}).g);
        Color shopPx = PixelAt(img, shop->gameObject(), {0.08f, 0.5f});
        EXPECT_LT(shopPx.b, kBlue.b - 20);
        // Hidden and faded-out windows leave no red.
        GameObject* modal = world.Find("Menu")->FindChild("Modal");
        GameObject* faded = world.Find("Menu")->FindChild("Faded");
        modal->SetActive(true);
        ui.Layout();
        Color under = PixelAt(img, *modal);
        modal->SetActive(false);
        EXPECT_FALSE(under.r > 200 && under.g < 60) << int(under.r);
        Color fadedPx = PixelAt(img, *faded);
        EXPECT_FALSE(fadedPx.r > 200 && fadedPx.g < 60);
    }
}

} // namespace
