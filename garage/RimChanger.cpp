#include "garage/RimChanger.h"

#include <algorithm>
#include <cstdint>

#include "core/SaveKeys.h"
#include "garage/ColorPalete.h"
#include "garage/MaterialBase.h"
#include "garage/NavigationS.h"
#include "garage/RimArt.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"

namespace game {

std::vector<RimChanger*> RimChanger::All() {
    if (!eng::World::HasCurrent()) return {};
    return eng::World::Current().FindObjectsOfType<RimChanger>(true);
}

void RimChanger::BuildModels(const eng::MeshRenderer& wheel, float radius, float faceZ, const eng::Vec3& position,
                             const eng::Vec3& rotation) {
    eng::World& world = gameObject().world();
    const eng::Mat4 place = eng::Mat4::TRS(position, eng::Quat::Euler(rotation));
    Rims.clear();
    models_.clear();
    for (int id = 0; id < RimArt::kModels; ++id) {
        eng::GameObject& model = world.CreateObject("Rim" + std::to_string(id), &transform());
        Rims.push_back(&model);
        Model parts;
        if (id > 0) {
            RimArt::Parts art = RimArt::Build(id, radius, faceZ);
            auto part = [&](const char* name, eng::Mesh& mesh, int order) {
                eng::GameObject& o = world.CreateObject(name, &model.transform());
                auto& r = o.AddComponent<eng::MeshRenderer>();
                eng::Mesh placed;
                placed.Append(mesh, place);
                r.SetMesh(std::move(placed));
                r.sortingLayer = wheel.sortingLayer;
                r.sortingOrder = wheel.sortingOrder + order;
                r.sortGroup = wheel.sortGroup;
                r.poseFrom = wheel.poseFrom;
                r.material.cullBackFaces = false;
                return &r;
            };
            parts.part2 = part("Part2", art.part2, 1);
            parts.part1 = part("Part1", art.part1, 2);
            parts.disc = part("Disc", art.disc, 3);
        }
        models_.push_back(parts);
        model.SetActive(false);
    }
}

void RimChanger::Start() {
    if (Rims.empty() && Wheel)
        for (const eng::MeshShape& shape : Wheel->shapes)
            if (shape.kind == "wheel") {
                BuildModels(*Wheel, shape.radius, shape.depth > 0.0f ? -0.5f * shape.depth : 0.0f, shape.position,
                            shape.rotation);
                for (Model& m : models_)
                    for (eng::MeshRenderer* r : {m.part1, m.part2, m.disc})
                        if (r) r->poseFrom = nullptr; // drawn with this object, under the wheel
                break;
            }
    if (eng::GameObject* scripts = gameObject().world().Find("_Scripts")) NavS = scripts->GetComponent<NavigationS>();
    inGarage = NavS != nullptr;
    const int car = inGarage ? NavS->CurrentIDcar : CarID;
    RimID = core::Prefs().GetInt(core::keys::kRimID.Of(car));
    ChangeRim();
}

void RimChanger::ChangeRim() {
    // A rim id that no model has shows the stock rim.
    const int shown = RimID >= 0 && RimID < int(Rims.size()) ? RimID : 0;
    for (std::size_t i = 0; i < Rims.size(); ++i) {
        if (!Rims[i]) continue;
        Rims[i]->SetActive(int(i) == shown);
        if (int(i) == shown) ChandeRimSize();
    }
    Paint();
}

void RimChanger::ChandeRimSize() {
    if (RimID < 0 || RimID >= int(Rims.size()) || !Rims[std::size_t(RimID)]) return;
    eng::Transform& t = Rims[std::size_t(RimID)]->transform();
    if (WheelXL == 3)
        t.localScale = {1 + ScaleFactor, 1 + ScaleFactor, 1};
    else if (WheelXL == 4)
        t.localScale = {1 + ScaleFactor2, 1 + ScaleFactor2, 1};
    else if (WheelXL <= 2)
        t.localScale = {1, 1, 1};
}

void RimChanger::ChangeWheelSize(int WheelSizeNum) {
    WheelXL = WheelSizeNum;
    for (std::size_t i = 0; i < WheelSize.size(); ++i)
        if (WheelSize[i]) WheelSize[i]->SetActive(int(i) == WheelSizeNum);
    ChandeRimSize();
}

void RimChanger::Paint() {
    if (RimID <= 0 || RimID >= int(models_.size())) return;
    const Model& m = models_[std::size_t(RimID)];
    eng::Color part1, part2, disc;
    const MaterialBase* base = inGarage ? MaterialBase::Find() : nullptr;
    if (base && RimID < int(base->RimMat.size()) && RimID < int(base->RimMat2.size())) {
        part1 = base->RimMat[std::size_t(RimID)].MainColor();
        part2 = base->RimMat2[std::size_t(RimID)].MainColor();
        disc = base->MainDisk.MainColor();
    } else {
        const int car = inGarage && NavS ? NavS->CurrentIDcar : CarID;
        const auto& palette = ColorPalete::Current();
        part1 = ColorPalete::At(palette, core::Prefs().GetInt(core::keys::kRimColor1.Of(car)));
        part2 = disc = ColorPalete::At(palette, core::Prefs().GetInt(core::keys::kRimColor2.Of(car)));
    }
    const auto alpha = std::uint8_t(std::clamp(Alpha, 0, 255));
    part1.a = part2.a = disc.a = alpha;
    if (m.part1) m.part1->material.SetMainColor(part1);
    if (m.part2) m.part2->material.SetMainColor(part2);
    if (m.disc) m.disc->material.SetMainColor(disc);
}

} // namespace game

using game::RimChanger;
CREST_COMPONENT(RimChanger) {
    t.Field("ScaleFactor", &RimChanger::ScaleFactor);
    t.Field("ScaleFactor2", &RimChanger::ScaleFactor2);
    t.Field("Rims", &RimChanger::Rims);
    t.Field("WheelSize", &RimChanger::WheelSize);
    t.Field("RimID", &RimChanger::RimID);
    t.Field("NavS", &RimChanger::NavS);
    t.Field("inGarage", &RimChanger::inGarage);
    t.Field("WheelXL", &RimChanger::WheelXL);
    t.Field("CarID", &RimChanger::CarID);
    t.Field("Wheel", &RimChanger::Wheel);
    t.Field("Alpha", &RimChanger::Alpha);
    t.Op("ChangeRim", &RimChanger::ChangeRim);
    t.Op("ChandeRimSize", &RimChanger::ChandeRimSize);
    t.Op("ChangeWheelSize", &RimChanger::ChangeWheelSize);
}
