/*
 * Turns colour indices into colours from one shared list. The shipped list is read from JSON and
 * cached per data folder; Awake lays it over the entries of the palette object, and Current hands
 * out that object's list, or the cached one when there is none. Car looks are saved as indices, so
 * reordering the entries would repaint saved cars.
 */
#include "garage/ColorPalete.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace game {

eng::Color ColorPalete::At(const std::vector<eng::Color>& colors, int index) {
    // An empty list has no entry 0 to fall back on.
    if (colors.empty()) return eng::Color::White();
    if (index < 0 || index >= int(colors.size())) index = 0;
    return colors[std::size_t(index)];
}

bool ColorPalete::LoadPalette(const std::filesystem::path& file, std::vector<eng::Color>& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = file.string() + ": " + why;
        return false;
    };
    std::ifstream in(file);
    if (!in) return fail("cannot be read");
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next check
    // catches.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("Colors") || !doc["Colors"].is_array())
        return fail("expected {\"Colors\": [...]}");
    std::vector<eng::Color> colors;
    eng::LoadContext ctx;
    for (std::size_t i = 0; i < doc["Colors"].size(); ++i) {
        eng::Color c;
        std::string why;
        if (!eng::FieldCodec<eng::Color>::Read(doc["Colors"][i], c, ctx, why))
            return fail("colour " + std::to_string(i) + ": " + why);
        colors.push_back(c);
    }
    out = std::move(colors);
    return true;
}

const std::vector<eng::Color>& ColorPalete::Shipped() {
    // Read once per data folder (tests run games on folders of their own).
    static std::vector<eng::Color> colors;
    static std::filesystem::path readFrom;
    if (!eng::World::HasCurrent()) return colors;
    auto file = eng::World::Current().loader().dataDir() / "catalog" / "palette.json";
    if (file != readFrom) {
        // The path is noted before the load, so an unreadable file is logged once and not on every
        // call; the list then stays empty.
        readFrom = file;
        colors.clear();
        std::string error;
        if (!LoadPalette(file, colors, &error)) eng::Log::Error("palette: " + error);
    }
    return colors;
}

// The reference points into the palette object or the shared cache, so a caller that keeps the
// colours should copy them, as ColorCahnger::Awake does.
const std::vector<eng::Color>& ColorPalete::Current() {
    if (eng::World::HasCurrent())
        if (const ColorPalete* p = eng::World::Current().FindObjectOfType<ColorPalete>(true))
            if (!p->Colors.empty()) return p->Colors;
    return Shipped();
}

void ColorPalete::Awake() {
    const std::vector<eng::Color>& shipped = Shipped();
    // The list grows but never shrinks: 50 entries become 103 with a shipped list of 103, while
    // 110 keep their last seven.
    if (Colors.size() < shipped.size()) Colors.resize(shipped.size());
    for (std::size_t i = 0; i < shipped.size(); ++i) Colors[i] = shipped[i];
}

} // namespace game

using game::ColorPalete;
CREST_COMPONENT(ColorPalete) { t.Field("Colors", &ColorPalete::Colors); }
