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
    // Desert: golden dunes under a deep blue sky; Winter: snow and ice blue under
    // a pale sky; City: lit windows against a night sky; Cave: dark rock and
    // glowing crystals, no sky at all.
    static const WorldLook desert{Color(52, 126, 206), Color(248, 232, 184), Color(255, 255, 236),
                                  Color(236, 204, 150), Color(228, 182, 110), Color(214, 160, 86),
                                  Color(218, 172, 104), Color(164, 120, 66), Color(204, 172, 122), Color(246, 226, 176),
                                  Color(64, 128, 52), Color(128, 92, 54), Props::Palms,
                                  Color(238, 206, 146), Color(150, 112, 72)};
    static const WorldLook winter{Color(120, 162, 214), Color(232, 240, 248), Color(255, 252, 244),
                                  Color(204, 218, 236), Color(168, 190, 216), Color(232, 240, 248),
                                  Color(118, 124, 140), Color(78, 84, 100), Color(218, 226, 236), Color(150, 186, 226),
                                  Color(38, 84, 72), Color(250, 252, 255), Props::Firs,
                                  Color(244, 248, 254), Color(150, 168, 190)};
    static const WorldLook city{Color(10, 14, 36), Color(64, 54, 104), Color(240, 238, 216),
                                Color(46, 44, 78), Color(32, 34, 60), Color(52, 56, 80),
                                Color(72, 72, 82), Color(40, 40, 50), Color(54, 56, 64), Color(250, 250, 244),
                                Color(255, 214, 96), Color(232, 58, 96), Props::Streets,
                                Color(104, 106, 116), Color(62, 52, 44)};
    static const WorldLook cave{Color(10, 8, 12), Color(40, 30, 36), Color(0, 0, 0, 0),
                                Color(38, 32, 40), Color(56, 44, 50), Color(72, 58, 58),
                                Color(98, 76, 60), Color(54, 42, 36), Color(112, 92, 74), Color(96, 210, 208),
                                Color(92, 226, 236), Color(196, 112, 244), Props::Crystals,
                                Color(86, 72, 62), Color(58, 42, 28)};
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
    case core::levelNames::Desert: return desert;
    case core::levelNames::Winter: return winter;
    case core::levelNames::City: return city;
    case core::levelNames::Cave: return cave;
    default: return garage;
    }
}

} // namespace game
