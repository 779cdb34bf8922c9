#include "garage/PaletteGrid.h"

#include "garage/ColorPalete.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace game {

namespace {
constexpr int kColumns = ColorPalete::kFamilies + 1;
constexpr int kExtras[] = {102, 0, 101}; // the last column, from its second row
} // namespace

void PaletteGrid::Cell(int index, int& column, int& row) {
    if (index >= 1 && index <= ColorPalete::kFamilies * ColorPalete::kShades) {
        column = (index - 1) / ColorPalete::kShades;
        row = (index - 1) % ColorPalete::kShades;
        return;
    }
    column = kColumns - 1;
    row = 1;
    for (int i = 0; i < 3; ++i)
        if (kExtras[i] == index) row = 1 + i;
}

void PaletteGrid::Awake() {
    eng::World& world = gameObject().world();
    eng::GameObject* target = Target ? Target : world.FindIncludingInactive("_Scripts");
    const eng::ComponentType* type = eng::Registry::Instance().Find(Controller);
    const eng::ComponentType::Operation* op = type ? type->FindOperation(Operation) : nullptr;
    if (!target || !op) {
        eng::Log::Error("palette grid '" + gameObject().name + "': no operation '" + Operation + "' of '" + Controller +
                        "'");
        return;
    }
    const std::vector<eng::Color>& palette = ColorPalete::Current();
    const float step = SwatchSize + Gap;
    const float width = kColumns * step - Gap, height = ColorPalete::kShades * step - Gap;
    for (int i = 0; i < ColorPalete::kSize; ++i) {
        int column = 0, row = 0;
        Cell(i, column, row);
        eng::GameObject& o = world.CreateObject(NamePrefix + std::to_string(i), &transform());
        o.AddComponent<eng::UIRect>().Place({0.5f, 0.5f}, {SwatchSize, SwatchSize},
                                            {-width / 2 + SwatchSize / 2 + column * step,
                                             height / 2 - SwatchSize / 2 - row * step});
        auto& image = o.AddComponent<eng::UIImage>();
        image.color = ColorPalete::At(palette, i);
        image.cornerRadius = SwatchSize * 0.2f;
        image.outlineWidth = 1.0f;
        image.outlineColor = eng::Color(255, 255, 255, 70);
        auto& button = o.AddComponent<eng::Button>();
        button.pressedColor = eng::Color(205, 205, 205);
        button.highlightedColor = eng::Color(238, 238, 238);
        button.onClick.AddBinding({eng::ObjectRef(target), type, op, eng::Value(i)});
    }
}

} // namespace game

using game::PaletteGrid;
CREST_COMPONENT(PaletteGrid) {
    t.Field("Target", &PaletteGrid::Target);
    t.Field("Controller", &PaletteGrid::Controller);
    t.Field("Operation", &PaletteGrid::Operation);
    t.Field("NamePrefix", &PaletteGrid::NamePrefix);
    t.Field("SwatchSize", &PaletteGrid::SwatchSize);
    t.Field("Gap", &PaletteGrid::Gap);
}
