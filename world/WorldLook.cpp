#include "world/WorldLook.h"

namespace game {

using eng::Color;

const WorldLook& WorldLook::For(core::levelNames world) {
    // Forest: green hills under a clear sky; Port: grey-blue dusk over the harbour;
    // Canyon: red rock under a hot sky; Cliff: chalk and sea under a cold sky.
    static const WorldLook forest{Color(86, 160, 230), Color(196, 232, 250), Color(255, 244, 200),
                                  Color(120, 160, 150), Color(74, 130, 84), Color(48, 104, 56),
                                  Color(92, 70, 44), Color(62, 46, 30), Color(120, 96, 66), Color(82, 150, 60),
                                  Color(34, 90, 44), Color(110, 74, 40), Props::Trees,
                                  Color(88, 150, 62), Color(70, 52, 34)};
    static const WorldLook port{Color(60, 84, 130), Color(236, 170, 128), Color(255, 214, 160),
                                Color(110, 116, 140), Color(80, 88, 110), Color(60, 66, 84),
                                Color(84, 86, 92), Color(56, 58, 64), Color(70, 72, 78), Color(220, 180, 40),
                                Color(200, 72, 40), Color(40, 110, 160), Props::Cranes,
                                Color(104, 106, 112), Color(58, 54, 48)};
    static const WorldLook canyon{Color(236, 150, 80), Color(250, 222, 160), Color(255, 250, 220),
                                  Color(200, 130, 100), Color(176, 92, 56), Color(150, 70, 40),
                                  Color(186, 110, 64), Color(130, 70, 40), Color(196, 140, 90), Color(230, 190, 120),
                                  Color(160, 76, 44), Color(90, 130, 60), Props::Mesas,
                                  Color(214, 168, 110), Color(128, 84, 52)};
    static const WorldLook cliff{Color(70, 110, 150), Color(190, 214, 226), Color(240, 246, 255),
                                 Color(150, 170, 186), Color(112, 132, 140), Color(86, 104, 100),
                                 Color(150, 150, 140), Color(100, 100, 96), Color(128, 124, 116), Color(240, 240, 232),
                                 Color(70, 86, 80), Color(40, 90, 140), Props::Rocks,
                                 Color(118, 148, 94), Color(84, 78, 66)};
    static const WorldLook garage{Color(28, 34, 52), Color(60, 74, 104), Color(255, 210, 120),
                                  Color(48, 58, 84), Color(40, 48, 70), Color(32, 38, 56),
                                  Color(40, 44, 56), Color(28, 30, 40), Color(52, 56, 70), Color(255, 190, 60),
                                  Color(90, 100, 130), Color(255, 160, 40), Props::None,
                                  Color(46, 50, 62), Color(40, 36, 32)};
    switch (world) {
    case core::levelNames::Forest: return forest;
    case core::levelNames::Port: return port;
    case core::levelNames::Canyon: return canyon;
    case core::levelNames::Cliff: return cliff;
    default: return garage;
    }
}

} // namespace game
