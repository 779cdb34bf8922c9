#!/usr/bin/env python3
"""The map levels' designs and the writer of their race scenes.

Each design gives a track profile (the pieces the track builder joins), the
fuel stations, the medal thresholds and the map values; `write` turns them into
data/scenes/<World><n>.json with the race kit of data/templates/levels (start
line, fuel stations, deadly zones over every pit, water where the world has it,
finish). Station and pit positions come from the profile, sampled the way
world/TrackLine.cpp samples it.

Long levels (LONG_LEVELS) are endurance runs on the same track pieces: a
start trigger, gas stations refilling a fuel countdown, gates that break for
coins, coins, level-up arches and the end trigger, with the long-level screens
of data/templates/long.

    tools/level_check_designs.py write [SCENE...]
    tools/level_check_designs.py place SCENE SECONDS [--upgrade N] [--bin build/tools/level_check]
    tools/level_check_designs.py calibrate SCENE [--upgrade N] [--bin build/tools/level_check]

`place` drives the scene with the autopilot (through level_check) and prints
station positions that split the drive into legs of at most SECONDS;
`calibrate` prints medal thresholds from the autopilot's time. Both drive car 0
(or the level's first admitted car) at upgrade N in every kind, 0 by default. Paste either
into the design, `write`, and run level_check to confirm.
"""
import json
import math
import os
import re
import subprocess
import sys

from level_decor import decor, long_decor

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
START = (-10.0, 0.0)  # where the first piece begins
SPAWN_X = 0.0
START_LINE_X = 10.0
ROAD_NEAR = -1.6  # the track builder's near road edge, where the cut face of the ground is drawn


# ------------------------------------------------------------------ track pieces

def F(n, mud=False, friction=None, bridge=0, wet=False):
    s = {"kind": "flat", "length": n}
    if mud:
        s["mud"] = True
    if wet:
        s["wet"] = True  # shallow water over the road: soft, splashing ground without the mud's drag
    if friction is not None:
        s["friction"] = friction
    if bridge:
        s.update(bridge=True, depth=bridge)  # a deck over a chasm `bridge` metres deep
    return s


def H(a, wl, c):
    return {"kind": "hills", "amplitude": a, "wavelength": wl, "count": c}


def B(a, wl, c):
    return {"kind": "bumps", "amplitude": a, "wavelength": wl, "count": c}


def C(n, h, friction=None):
    s = {"kind": "climb", "length": n, "height": h}
    if friction is not None:
        s["friction"] = friction  # ice: wheels spin where a dry climb holds
    return s


def D(n, h):
    return {"kind": "descent", "length": n, "height": h}


def R(n, h, gap=0, depth=5, landing=0):
    s = {"kind": "ramp", "length": n, "height": h}
    if gap:
        s.update(gap=gap, depth=depth)
    if landing:
        s["landing"] = landing
    return s


# ------------------------------------------------------------------ the levels
# medals: (Platina, Gold, Silver, Bronze) in seconds; stations: x of each fuel
# station (moved to the nearest level ground); cars: admitted cars on the first run;
# crates: x of each breakable crate (moved the same way), by default BREAKABLES
# spread along the track; obstacles: x of each barrel lying in the road (a body
# that sleeps until the car hits it).
# Platina is a little under the autopilot's time fully upgraded, so it takes
# better driving than the autopilot's (`calibrate`).
# The car 0 hatchback at upgrade 0 climbs about 25 degrees only with a run-up,
# clears a 10 m pit from about 55 km/h, and stalls on tight bumps.

# The ground's friction by world, which also picks the wheels' spray: 0.3 dry
# ground throws dust, 0.2 snow throws snow (Winter's ice sheets stay at 0.12,
# slipperier than the snow, and keep whatever spray the wheels had). Soft ground
# (mud and shallow water, 0.5) throws gravel, and in the rain only gravel.
GROUND_FRICTION = {"Winter": 0.2}
GRIT = 0.3  # Winter's steep climbs are gritted: they hold like dry ground and throw grit (the dust spray)

LEVELS = {
    "Forest1": dict(world="Forest", level=0, reward=100, seed=11, fuel=30,
        medals=(36.4, 53.4, 60.3, 71.7),
        stations=[222, 473],
        segments=[F(40), H(2.5, 40, 3), F(20), C(30, 6), F(30), H(1.5, 25, 4), D(40, 6), F(20), B(0.3, 2.5, 8),
                  F(20), R(12, 2), F(30), H(3, 50, 2), F(30), C(25, 5), H(2, 30, 2), D(30, 5), F(40)],
        ),
    "Forest2": dict(world="Forest", level=1, reward=120, seed=23, fuel=30,
        medals=(48.9, 67.8, 76.7, 91.1),
        stations=[201, 462, 667],
        segments=[F(40), H(3, 36, 3), F(15), C(40, 8), F(20), D(30, 8), F(15), F(25, mud=True), F(40),
                  R(14, 2.6, gap=6, depth=4, landing=16), F(25), H(2, 22, 4), F(30), C(40, 8), B(0.2, 3.2, 8),
                  D(35, 8), F(20), H(3.5, 45, 2), F(20), R(12, 2.2), F(30), H(2.5, 30, 3), F(40)],
        ),
    "Port1": dict(world="Port", level=2, reward=140, seed=37, fuel=29,
        medals=(39.5, 61.5, 69.5, 82.6),
        stations=[239, 475],
        segments=[F(50), R(10, 1.8), F(30), C(20, 5), F(40), D(20, 5), F(20),
                  R(14, 2.5, gap=7, depth=6, landing=16), F(30), H(1.2, 16, 5), F(30), C(24, 7), F(35), D(24, 7),
                  F(25), R(14, 2.8, gap=8, depth=6, landing=18), F(40), B(0.3, 2.2, 12), F(30), C(18, 4), F(25),
                  D(18, 4), F(50)],
        ),
    "Port2": dict(world="Port", level=3, reward=160, seed=41, fuel=26,
        medals=(47.6, 64.9, 73.4, 87.2),
        stations=[219, 486, 694],
        segments=[F(110), R(14, 2.6, gap=8, depth=6, landing=18), F(40), C(50, 7), F(30), D(30, 7), F(40),
                  R(15, 3.0, gap=9, depth=6, landing=20), F(30), H(1.4, 20, 5), F(40), C(40, 6), F(25), C(40, 6),
                  F(30), D(40, 12), F(40), R(16, 3.2, gap=10, depth=6, landing=20), F(35), B(0.2, 3.4, 10), F(30),
                  R(12, 2.2), F(50)],
        ),
    "Canyon1": dict(world="Canyon", level=4, reward=190, seed=53, fuel=28,
        medals=(52.4, 72.7, 82.1, 97.6),
        stations=[228, 548, 802],
        segments=[F(40), H(4, 50, 2), F(30), C(55, 12), F(30), D(45, 12), F(20), H(5, 60, 2), F(40),
                  R(14, 3, gap=8, depth=10, landing=18), F(30), C(45, 10), F(25), H(2.5, 24, 3), D(40, 10), F(30),
                  H(4, 44, 3), F(30), C(50, 9), F(40), D(50, 9), F(50)],
        ),
    "Canyon2": dict(world="Canyon", level=5, reward=210, seed=59, fuel=27,
        medals=(54.5, 75.2, 85.0, 101.0),
        stations=[233, 586, 922],
        segments=[F(60), H(3, 40, 2), F(30), C(60, 12), F(20), D(40, 12), F(60),
                  R(14, 3, gap=9, depth=12, landing=18), F(30), H(4, 50, 3), F(40), C(50, 10), F(20), C(50, 10),
                  F(25), D(60, 20), F(30), R(16, 3.4, gap=11, depth=14, landing=22), F(40), H(3, 28, 4), F(40),
                  R(14, 3, gap=9, depth=10, landing=20), F(50)],
        ),
    "Cliff1": dict(world="Cliff", level=6, reward=240, seed=67, fuel=27,
        medals=(59.2, 83.4, 94.2, 112.0),
        stations=[275, 593, 901],
        segments=[F(110), R(14, 3, gap=10, depth=18, landing=18), F(30), C(55, 12), F(20), H(2, 24, 4), F(20),
                  D(45, 12), F(40), R(16, 3.4, gap=11, depth=18, landing=22), F(40), B(0.2, 3.4, 10), F(40),
                  C(50, 11), R(12, 2.4), F(25), D(40, 11), F(50), R(14, 3, gap=10, depth=18, landing=20), F(40),
                  H(3, 34, 3), F(30), C(50, 12), F(25), D(50, 12), R(14, 3, gap=10, depth=18, landing=20), F(50)],
        ),
    "Cliff2": dict(world="Cliff", level=7, reward=280, seed=71, fuel=26, cars=[3, 6],
        medals=(61.4, 87.8, 99.2, 117.9),
        stations=[308, 628, 937],
        segments=[F(120), R(16, 3.4, gap=12, depth=20, landing=20), F(30), C(45, 14), F(15), D(30, 8),
                  R(14, 3.2, gap=11, depth=20, landing=20), F(30), D(40, 10), F(20), H(4, 30, 4), F(30), C(40, 11),
                  F(15), C(40, 11), F(20), D(45, 15), R(18, 3.8, gap=14, depth=22, landing=24), F(25), D(50, 10),
                  F(25), B(0.25, 3.4, 12), F(40), R(16, 3.4, gap=12, depth=20, landing=22), F(25), C(45, 12),
                  F(20), D(30, 12), R(16, 3.6, gap=13, depth=22, landing=22), F(30), C(40, 10), F(50)],
        ),

    # Desert: dunes and kickers over dry gulches, big enough to flip on.
    "Desert1": dict(world="Desert", level=8, reward=300, seed=73, fuel=26,
        medals=(66.7, 92.0, 103.9, 123.5),
        stations=[313, 678, 1071],
        segments=[F(90), H(5, 70, 2), F(30), R(16, 4, gap=12, depth=8, landing=22), F(40), H(6, 80, 2), F(30),
                  C(40, 8), F(20), R(18, 4.5, gap=14, depth=10, landing=24), F(30), D(40, 8), F(30), H(4, 50, 3),
                  F(40), R(16, 4.2, gap=12, depth=8, landing=22), F(40), H(5, 60, 2), F(30),
                  R(20, 5, gap=16, depth=12, landing=26), F(40), H(6, 90, 2), F(60)],
        ),
    "Desert2": dict(world="Desert", level=9, reward=320, seed=79, fuel=25,
        medals=(77.4, 103.0, 116.4, 138.3),
        stations=[244, 554, 910, 1252],
        segments=[F(100), R(18, 4.5, gap=14, depth=10, landing=24), F(30), H(7, 90, 2), F(30),
                  R(20, 5, gap=16, depth=12, landing=26), F(30), C(45, 10), F(15), D(30, 10),
                  R(18, 4.8, gap=15, depth=10, landing=24), F(40), H(6, 60, 3), F(30), C(40, 9), F(20), D(40, 9),
                  F(30), R(22, 5.5, gap=18, depth=14, landing=28), F(40), H(5, 50, 3), F(30),
                  R(20, 5, gap=16, depth=12, landing=26), F(40), H(7, 100, 2), F(60)],
        ),
    # Winter: icy climbs that a weak car spins its wheels on.
    "Winter1": dict(world="Winter", level=10, reward=340, seed=83, fuel=25,
        medals=(59.6, 87.1, 98.4, 116.9),
        stations=[248, 566, 774],
        segments=[F(90), H(3, 40, 3), F(30), C(40, 12, friction=GRIT), F(20), D(40, 12), F(30, friction=0.12), F(20),
                  C(35, 11, friction=0.2), F(25), D(35, 11), F(30), R(14, 3, gap=8, depth=8, landing=18), F(30),
                  C(45, 14, friction=GRIT), F(20), H(2, 20, 4), D(45, 14), F(30, friction=0.12), F(20), C(30, 10, friction=0.2),
                  F(20), D(30, 10), F(30), H(3, 36, 3), F(60)],
        ),
    "Winter2": dict(world="Winter", level=11, reward=360, seed=89, fuel=24,
        medals=(56.8, 94.6, 106.9, 127.1),
        stations=[132, 316, 539, 769],
        segments=[F(100), C(40, 14, friction=GRIT), F(15), D(35, 10), F(30, friction=0.12), C(35, 13, friction=0.2), F(20),
                  D(45, 17), F(30), R(16, 3.4, gap=10, depth=10, landing=20), F(30), C(50, 18, friction=GRIT), F(20), H(2, 22, 3),
                  D(50, 18), F(30, friction=0.12), F(20), C(35, 13, friction=0.2), F(15), C(30, 10, friction=GRIT), F(20),
                  D(50, 23), F(30), R(16, 3.6, gap=11, depth=10, landing=22), F(30), C(40, 14, friction=GRIT), F(20), D(40, 14),
                  F(60)],
        ),
    # City: bridges over the canals, rooftop jumps and barriers lying in the street.
    "City1": dict(world="City", level=12, reward=380, seed=97, fuel=24,
        medals=(61.0, 83.2, 94.0, 111.7),
        stations=[218, 482, 749, 996],
        obstacles=[150, 152, 420, 470, 472, 800],
        crates=[211.86, 409.84, 638.32, 839.72],
        segments=[F(70), F(30, bridge=14), F(10), B(0.3, 6, 4), F(50), R(14, 3.2, gap=11, depth=16, landing=20), F(40), C(30, 8), F(50),
                  R(14, 3.2, gap=11, depth=18, landing=20), F(30), D(30, 8), F(40), B(0.3, 6, 4), F(60),
                  R(16, 3.4, gap=12, depth=18, landing=22), F(40), C(25, 6), F(30), D(25, 6), F(10), F(40, bridge=20), F(10),
                  R(16, 3.4, gap=12, depth=20, landing=22), F(40), B(0.3, 6, 4), F(250),
                  R(16, 3.4, gap=18, depth=20, landing=24), F(60)],
        ),
    "City2": dict(world="City", level=13, reward=400, seed=101, fuel=23,
        medals=(51.7, 71.1, 80.3, 95.4),
        stations=[244, 569, 798],
        obstacles=[160, 162, 164, 430, 620, 622, 850],
        segments=[F(70), F(36, bridge=16), F(14), R(16, 3.6, gap=13, depth=20, landing=22), F(30), C(45, 12), F(60),
                  R(16, 3.6, gap=13, depth=24, landing=22), F(30), D(45, 12), F(40), B(0.3, 6, 5), F(60),
                  R(16, 3.8, gap=14, depth=22, landing=24), F(30), C(40, 12), F(80),
                  R(16, 3.4, gap=9, depth=20, landing=22), F(30), D(40, 12), F(40), B(0.3, 6, 4), F(10), F(40, bridge=22), F(10),
                  R(18, 4.0, gap=15, depth=24, landing=24), F(60)],
        ),
    # Cave: mud pools, tight rock steps and steep ramps out of the hollows.
    "Cave1": dict(world="Cave", level=14, reward=420, seed=103, fuel=23,
        medals=(53.2, 82.1, 92.8, 110.3),
        stations=[236, 462, 682],
        segments=[F(90), D(30, 8), F(30, mud=True), C(30, 10), F(20), B(0.3, 3.0, 8), F(20), D(35, 10),
                  F(35, mud=True), C(35, 12), F(20), R(14, 3, gap=10, depth=14, landing=20), F(30), H(3, 24, 4),
                  F(20), D(30, 9), F(30, mud=True), C(30, 11), F(20), B(0.3, 3.2, 10), F(30), D(40, 12),
                  F(40, mud=True), C(40, 12), F(60)],
        ),
    "Cave2": dict(world="Cave", level=15, reward=450, seed=107, fuel=22,
        medals=(64.1, 79.9, 90.3, 107.3),
        stations=[221, 423, 624, 815],
        segments=[F(100), D(35, 10), F(35, mud=True), C(35, 14), F(20), B(0.35, 3.0, 10), F(20), D(40, 12),
                  F(40, mud=True), C(40, 15), F(15), R(16, 3.4, gap=12, depth=16, landing=22), F(30), H(3.5, 26, 4),
                  F(20), D(35, 12), F(35, mud=True), C(35, 14), F(20), B(0.35, 3.2, 12), F(25), D(45, 14),
                  F(45, mud=True), C(45, 16), F(20), R(16, 3.6, gap=13, depth=16, landing=22), F(60)],
        ),

    # The third races, a second round through the worlds after Cave2. Each ends
    # its run-up in a long jump that only a faster car clears, so the round
    # asks for upgrades from the start and more towards its end. Level
    # numbers 20 to 22 belong to the boss buttons, so Desert3 goes on at 23.
    "Forest3": dict(world="Forest", level=16, reward=470, seed=113, fuel=23,
        medals=(51.3, 62.5, 70.6, 83.9),
        stations=[247, 543, 848],
        segments=[F(60), H(3, 40, 3), F(20), C(40, 8), F(20), D(30, 8), F(25, wet=True), F(30), H(2.5, 30, 3),
                  F(20), F(30, mud=True), F(20), C(35, 7), F(260), R(16, 3.4, gap=43, depth=10, landing=24), F(30),
                  H(3.5, 45, 2), F(20), F(25, wet=True), F(20), B(0.25, 3.0, 8), F(30), D(35, 7), F(40)],
        ),
    "Port3": dict(world="Port", level=17, reward=490, seed=127, fuel=23,
        medals=(44.7, 55.6, 62.8, 74.6),
        stations=[279, 646],
        segments=[F(60), R(12, 2.2), F(30), F(25, wet=True), F(25), R(14, 2.6, gap=8, depth=6, landing=18), F(30),
                  B(0.3, 2.2, 10), F(30), C(24, 6), F(270), R(16, 3.4, gap=43, depth=6, landing=24), F(30),
                  F(30, wet=True), F(20), H(1.4, 20, 5), F(30), R(15, 3.0, gap=9, depth=6, landing=20), F(30),
                  D(24, 6), F(50)],
        ),
    "Canyon3": dict(world="Canyon", level=18, reward=510, seed=131, fuel=22,
        medals=(58.6, 71.0, 80.3, 95.4),
        stations=[298, 637, 1019],
        segments=[F(60), H(4, 50, 2), F(30), C(60, 14), F(20), D(45, 14), F(30), R(14, 3, gap=9, depth=12, landing=18),
                  F(30), H(4, 44, 3), F(20), C(50, 10), F(280), R(16, 3.4, gap=47, depth=14, landing=24), F(30),
                  H(3, 28, 4), F(30), C(50, 12), F(20), D(50, 12), F(50)],
        ),
    "Cliff3": dict(world="Cliff", level=19, reward=530, seed=137, fuel=22, next=23,
        medals=(48.0, 58.3, 65.9, 78.3),
        crates=[198, 461, 830, 1000],
        stations=[281, 703],
        segments=[F(100), R(14, 3, gap=10, depth=18, landing=18), F(30), C(50, 12), F(20), H(2, 24, 4), D(45, 12),
                  F(30), C(30, 6), F(270), R(16, 3.4, gap=57, depth=20, landing=24), F(30), B(0.2, 3.4, 10), F(30),
                  R(14, 3, gap=10, depth=18, landing=20), F(30), C(40, 10), F(25), D(40, 10), F(50)],
        ),
    "Desert3": dict(world="Desert", level=23, reward=550, seed=139, fuel=22,
        medals=(57.7, 69.9, 79.0, 93.9),
        stations=[309, 687, 1138],
        segments=[F(90), H(5, 70, 2), F(30), R(18, 4.5, gap=14, depth=10, landing=24), F(30), H(6, 80, 2), F(30),
                  C(40, 8), F(270), R(16, 3.4, gap=63, depth=12, landing=26), F(40), H(5, 60, 2), F(30),
                  R(20, 5, gap=16, depth=12, landing=26), F(40), H(7, 100, 2), F(60)],
        ),
    "Winter3": dict(world="Winter", level=24, reward=570, seed=149, fuel=22,
        medals=(60.9, 76.1, 86.0, 102.2),
        stations=[240, 574, 928],
        segments=[F(90), H(3, 40, 3), F(30), C(40, 12, friction=GRIT), F(20), D(40, 12), F(30, friction=0.12), F(20), C(35, 11, friction=GRIT),
                  F(25), D(35, 11), F(30), C(30, 6, friction=GRIT), F(280), R(16, 3.4, gap=29, depth=10, landing=26), F(30),
                  H(2, 20, 4), F(30, friction=0.12), F(20), C(30, 10, friction=GRIT), F(20), D(30, 10), F(60)],
        ),
    "City3": dict(world="City", level=25, reward=590, seed=151, fuel=21,
        medals=(42.5, 51.8, 58.5, 69.6),
        stations=[249, 608],
        obstacles=[150, 152, 280],
        crates=[120, 230, 500, 790],
        segments=[F(70), F(30, bridge=14), F(10), B(0.3, 6, 4), F(50), R(14, 3.2, gap=11, depth=16, landing=20), F(40),
                  F(25, wet=True), F(30), C(30, 8), F(280), R(16, 3.4, gap=50, depth=22, landing=26), F(40),
                  B(0.3, 6, 4), F(40), F(40, bridge=20), F(10), R(16, 3.4, gap=12, depth=20, landing=22), F(30),
                  D(30, 8), F(60)],
        ),
    "Cave3": dict(world="Cave", level=26, reward=620, seed=157, fuel=21,
        medals=(61.2, 73.3, 82.8, 98.4),
        stations=[247, 529, 895],
        segments=[F(100), D(35, 10), F(35, mud=True), C(35, 14), F(20), B(0.35, 3.0, 10), F(20), D(40, 12),
                  F(40, mud=True), C(40, 15), F(280), R(16, 3.4, gap=52, depth=16, landing=26), F(30), H(3.5, 26, 4),
                  F(20), D(35, 12), F(35, mud=True), C(35, 14), F(20), B(0.35, 3.2, 12), F(60)],
        ),
}

# Where the breakable crates stand when a design names none: fractions of the
# way to the finish, clear of the fuel stations.
BREAKABLES = (0.18, 0.42, 0.66, 0.86)

# Ambient sounds by the track: (clip, x, radius of the trigger volume in m).
# Each rises while the car is inside its volume and falls away after; the
# volume only listens, so the drive is the same with or without it.
AMBIENCE = {
    "Forest1": [("Waterfall", 300, 35)],
    "Forest2": [("Waterfall", 420, 35)],
    "Port1": [("Harbour", 208, 35), ("Harbour", 493, 35)],
    "Port2": [("Harbour", 118, 35), ("Harbour", 350, 35), ("Harbour", 780, 35)],
    "Canyon1": [("Wind", 250, 40), ("Waterfall", 700, 35)],
    "Canyon2": [("Wind", 358, 40), ("Waterfall", 620, 35)],
    "Cliff1": [("Wind", 119, 40), ("Wind", 819, 40)],
    "Cliff2": [("Wind", 298, 40), ("Wind", 982, 40)],
    "Desert1": [("Wind", 615, 40)],
    "Desert2": [("Wind", 594, 40)],
    "Winter1": [("Wind", 300, 40), ("Wind", 800, 40)],
    "Winter2": [("Wind", 361, 40), ("Wind", 854, 40)],
    "Forest3": [("Waterfall", 300, 35)],
    "Port3": [("Harbour", 200, 35), ("Harbour", 520, 35)],
    "Canyon3": [("Wind", 300, 40), ("Waterfall", 650, 35)],
    "Cliff3": [("Wind", 250, 40), ("Wind", 700, 40)],
    "Desert3": [("Wind", 400, 40)],
    "Winter3": [("Wind", 300, 40), ("Wind", 750, 40)],
    "Forest20": [("Waterfall", 600, 35), ("Waterfall", 1800, 35)],
    "Canyon20": [("Wind", 800, 40), ("Waterfall", 1600, 35), ("Wind", 2400, 40)],
    "Port20": [("Harbour", 700, 35), ("Harbour", 1400, 35), ("Harbour", 2100, 35)],
    "Cliff20": [("Wind", 1000, 40), ("Wind", 2000, 40), ("Wind", 3000, 40)],
}


def dead_zones(L, line):
    """One deadly zone per pit of the line. The zone fills the lower part of a
    dry pit, so a car that flies over never touches it; in water the surface is
    deadly."""
    zones = []
    for i, (x0, x1, floor, top, lip) in enumerate(line.gaps):
        zh = max(1.5, (top - floor) * 0.55)
        wl = water_level(L, floor, top)
        if wl is not None:
            zh = wl - floor + 0.3
        w = x1 - x0 + 0.4
        zones.append({
            "template": "levels/DeadZone", "name": f"DeadZone{i + 1}",
            "position": [r2((x0 + x1) / 2), r2(floor + zh / 2 - 0.3), 0],
            "overrides": [
                {"component": "BoxCollider", "fields": {"size": [r2(w), r2(zh + 0.6)]}},
                {"component": "MeshRenderer",
                 "fields": {"shapes": [{"kind": "quad", "size": [r2(w), r2(zh + 0.6), 0], "color": [230, 40, 40, 90]}]}}]})
    return zones


def ambience(name, line):
    return [{"base": "track/Ambience", "with": {"n": i + 1, "clip": clip, "radius": radius},
             "position": [x, r2(line.height(x)), 0]}
            for i, (clip, x, radius) in enumerate(AMBIENCE.get(name, []))]

# ------------------------------------------------------------------ profile sampling


def smooth(t):
    return t * t * (3 - 2 * t)


class Line:
    """The ground line of a profile, as world/TrackLine.cpp samples it."""

    def __init__(self, start, segments, step=0.5, lead_in=60, run_out=80):
        self.pts = [start]
        self.gaps = []  # (x0, x1, floor, ground, lip height)
        for s in segments:
            o = self.pts[-1]
            k = s["kind"]
            if k == "flat":
                self.curve(o, s["length"], 4.0, lambda t: 0.0)
            elif k in ("hills", "bumps"):
                wl, cnt, a = s["wavelength"], s["count"], s["amplitude"]
                self.curve(o, wl * cnt, min(step, wl / 10.0),
                           lambda t, a=a, c=cnt: a * 0.5 * (1 - math.cos(2 * math.pi * c * t)))
            elif k in ("climb", "descent"):
                h = abs(s["height"]) * (1 if k == "climb" else -1)
                self.curve(o, s["length"], step, lambda t, h=h: h * smooth(t))
            elif k == "ramp":
                h, kick = s["height"], s["length"]
                self.curve(o, kick, step, lambda t, h=h: h * t * t)
                x = o[0] + kick
                gap, depth = s.get("gap", 0.0), s.get("depth", 5.0)
                if gap > 0:
                    wall = min(0.3, gap * 0.2)
                    self.push((x + wall, o[1] - depth))
                    self.push((x + gap - wall, o[1] - depth))
                    self.push((x + gap, o[1] + h))
                    self.gaps.append((x, x + gap, o[1] - depth, o[1], h))
                    x += gap
                land = s.get("landing", 0.0) or max(kick, 8.0)
                self.curve((x, o[1]), land, step, lambda t, h=h: h * (1 - t) * (1 - t))
            else:
                raise SystemExit(f"unknown piece {k}")
        self.end = self.pts[-1][0]
        self.pts.insert(0, (self.pts[0][0] - lead_in, self.pts[0][1]))
        self.pts.append((self.pts[-1][0] + run_out, self.pts[-1][1]))

    def push(self, p):
        last = self.pts[-1]
        x = max(p[0], last[0])
        if math.hypot(x - last[0], p[1] - last[1]) > 1e-4:
            self.pts.append((x, p[1]))

    def curve(self, o, length, dx, f):
        n = max(1, int(math.ceil(length / dx)))
        for k in range(1, n + 1):
            t = k / n
            self.push((o[0] + length * t, o[1] + f(t)))

    def height(self, x):
        pts = self.pts
        if x <= pts[0][0]:
            return pts[0][1]
        if x >= pts[-1][0]:
            return pts[-1][1]
        lo, hi = 0, len(pts) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if pts[mid][0] <= x:
                lo = mid
            else:
                hi = mid
        a, b = pts[lo], pts[hi]
        if b[0] - a[0] < 1e-6:
            return max(a[1], b[1])
        return a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0])

    def slope(self, x):
        return self.height(x + 0.5) - self.height(x - 0.5)

    def in_gap(self, x, margin=0):
        return any(g[0] - margin < x < g[1] + margin for g in self.gaps)


# ------------------------------------------------------------------ water in the pits

WATER = {  # surface, deep, foam
    "Port": ([44, 78, 110, 255], [36, 60, 88, 255], [130, 170, 196, 255]),
    "Cliff": ([38, 84, 128, 255], [24, 56, 92, 255], [226, 238, 244, 255]),
    "Forest": ([62, 84, 60, 255], [40, 56, 40, 255], [110, 130, 92, 255]),
    "Winter": ([150, 196, 226, 255], [96, 140, 180, 255], [236, 246, 252, 255]),  # ice over the pits
    "City": ([36, 52, 80, 255], [20, 30, 50, 255], [120, 130, 160, 255]),  # the canal under the bridges
}


def water_level(L, floor, top):
    """Height of the water in a pit, or None for a dry pit."""
    if L["world"] not in WATER:
        return None
    if L["world"] == "Cliff":
        return floor + 2.5  # the sea at the foot of the cliffs
    return max(floor + 1.0, top - 1.6)


def r2(v):
    return round(v, 2)


def water(L, line):
    out = []
    look = WATER.get(L["world"])
    for i, (x0, x1, floor, top, lip) in enumerate(line.gaps):
        if not look:
            continue
        level = water_level(L, floor, top)
        wall = min(0.3, (x1 - x0) * 0.2)
        a, b = x0 + wall - (x0 + x1) / 2, x1 - wall - (x0 + x1) / 2
        h = level - floor
        surface, deep, foam = look
        out.append({
            "name": f"Water{i + 1}", "position": [r2((x0 + x1) / 2), r2(floor), r2(ROAD_NEAR - 0.02)],
            "components": [{"type": "MeshRenderer", "fields": {"sortingLayer": -29, "shapes": [
                {"kind": "fill", "points": [[r2(a), r2(h)], [r2(b), r2(h)]], "bottom": 0, "color": surface, "color2": deep},
                {"kind": "polygon", "points": [[r2(a), r2(h - 0.12)], [r2(b), r2(h - 0.12)], [r2(b), r2(h + 0.04)],
                                               [r2(a), r2(h + 0.04)]], "depth": 0, "color": foam}]}}]})
    return out


# ------------------------------------------------------------------ scene writing

def compact(o, indent=0):
    """JSON with small leaf objects and number lists on one line."""
    pad = "  " * indent
    if isinstance(o, dict):
        flat = json.dumps(o)
        if len(flat) <= 110 and not any(isinstance(v, (dict, list)) and len(json.dumps(v)) > 60 for v in o.values()):
            return flat
        items = [pad + "  " + json.dumps(k) + ": " + compact(v, indent + 1).lstrip() for k, v in o.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(o, list):
        flat = json.dumps(o)
        if len(flat) <= 110 and all(not isinstance(v, dict) or len(json.dumps(v)) < 60 for v in o):
            return flat
        items = [pad + "  " + compact(v, indent + 1).lstrip() for v in o]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(o)


def finish_x(line):
    return line.end - 10


def station_place(name, line, x0):
    """The nearest firm, level ground: off pits, ramps and steep slopes; earlier rather than later."""
    bad = lambda v: line.in_gap(v, 4) or abs(line.slope(v)) > 0.12
    for d in range(0, 41):
        if not bad(x0 - d):
            return x0 - d
        if not bad(x0 + d / 2):
            return x0 + d / 2
    raise SystemExit(f"{name}: no place for a station near {x0}")


def crowds(line, xs):
    """Spectators beside the track at each x (on firm ground, off the pits)."""
    out = []
    for i, x in enumerate(xs):
        for d in range(0, 40):
            if not line.in_gap(x - d, 6):
                x = x - d
                break
        out.append({"template": "track/Crowd", "name": f"Crowd{i + 1}", "position": [r2(x), r2(line.height(x)), 0]})
    return out


def build(name, L):
    line = Line(START, L["segments"])
    h = line.height
    fx = finish_x(line)
    track = {"World": L["world"], "StartX": START[0], "StartY": START[1], "Seed": L["seed"],
             "PropDensity": L.get("props", 1.0), "Segments": L["segments"]}
    if L["world"] in GROUND_FRICTION:
        track["Friction"] = GROUND_FRICTION[L["world"]]
    objs = [{"template": "shell/LoadingScreen"}, {"name": "Track", "components": [{"type": "TrackBuilder", "fields": track}]}]
    objs.append({"name": "SpawnPoint", "position": [SPAWN_X, r2(h(SPAWN_X) + 1.3), 0]})
    objs.append({"template": "levels/Cars"})
    objs.append({"template": "race/RaceUI", "overrides": [
        {"object": "InputEasy", "component": "NiceTimer", "fields": {"TimeToCheck": L["fuel"]}}]})
    objs.append({"template": "levels/RaceCamera", "position": [SPAWN_X - 3.8, r2(h(SPAWN_X) + 2.6), -9.5]})
    objs.append({"template": "levels/Recorders"})
    objs.append({"template": "levels/Weather"})
    objs.append({"template": "levels/StartGate", "position": [START_LINE_X, r2(h(START_LINE_X)), 0]})

    placed = []
    for i, want in enumerate(L["stations"]):
        x = station_place(name, line, want)
        if x > fx - 20:
            raise SystemExit(f"{name}: station at {x} is past the finish")
        placed.append(x)
        objs.append({"template": "levels/FuelStation", "name": f"FuelStation{i + 1}", "position": [x, r2(h(x)), 0]})

    crates = L.get("crates") or [r2(START_LINE_X + f * (fx - START_LINE_X)) for f in BREAKABLES]
    for i, want in enumerate(crates):
        # Clear of the stations: a crate in the pump's light would hide the refuel.
        for shift in range(0, 60, 3):
            x = station_place(name, line, want + shift)
            if all(abs(x - p) >= 12 for p in placed):
                break
        else:
            raise SystemExit(f"{name}: no place for a crate near {want}")
        objs.append({"template": "levels/Breakable", "name": f"Crate{i + 1}", "position": [x, r2(h(x)), 0]})

    # Barrels lying in the road, asleep until the car runs into them.
    barrels = []
    for i, want in enumerate(L.get("obstacles", [])):
        x = station_place(name, line, want)
        # Two barrels moved onto one spot would start inside each other and fly apart.
        while any(abs(x - b) < 1.2 for b in barrels):
            x = r2(x + 1.2)
            if line.in_gap(x, 4) or abs(line.slope(x)) > 0.12:
                raise SystemExit(f"{name}: no room for a barrel near {want}")
        barrels.append(x)
        objs.append({"template": "levels/Obstacle", "name": f"Obstacle{i + 1}", "position": [x, r2(h(x) + 0.19), 0]})

    # The cup rivals' markers run along the road from the start line to the
    # finish; over a pit the path goes straight from lip to lip.
    path, x = [], START_LINE_X
    while x < fx:
        if not line.in_gap(x, 1):
            path.append([r2(x), r2(h(x)), 0])
        x += 6
    path.append([r2(fx), r2(h(fx)), 0])
    objs.append({"template": "levels/Opponents", "overrides": [
        {"object": "OponentPath", "component": "SplinePath", "fields": {"points": path}}]})

    objs.extend(dead_zones(L, line))

    m = L["medals"]
    objs.append({"template": "levels/FinishLine", "position": [r2(fx), r2(h(fx)), 0], "overrides": [
        {"component": "EndOfGame", "fields": {
            "levelNum": L["level"], "NextOpenLevel": L.get("next", L["level"] + 1), "Win": L["reward"],
            "Bronze": m[3], "Silver": m[2], "Gold": m[1], "Platina": m[0]}}]})
    # Every other race has a quadrocopter hovering low over a level stretch mid-way.
    if L["level"] % 2 == 1:
        x = fx * 0.45
        for d in range(0, 200):
            if not line.in_gap(x + d, 10) and all(abs(line.slope(x + d + k)) < 0.05 for k in (-6, -3, 0, 3, 6)):
                x += d
                objs.append({"base": "track/Copter", "with": {"n": 1}, "position": [r2(x), r2(h(x)), 0]})
                break
    # The crowd watches the start, the big jumps and the finish.
    jumps = [g[0] - 8 for g in line.gaps if g[1] - g[0] >= 8][:3]
    objs.extend(crowds(line, [START_LINE_X + 30] + jumps + [fx - 25]))
    objs.extend(water(L, line))
    objs.extend(ambience(name, line))
    objs.extend(decor(name, L, line, fx, water_level, ROAD_NEAR - 0.02))  # props off the road (tools/level_decor.py)
    with open(os.path.join(ROOT, "data", "scenes", name + ".json"), "w") as f:
        f.write(compact({"objects": objs}) + "\n")
    return line, fx, placed


# ------------------------------------------------------------------ long levels
# A long level's profile is drawn from its world's pieces by its seed, harder
# along the way (`grow` scales amplitudes and heights from 1 at the start to
# 1 + grow at the end). fuel: seconds of a full tank; station_every: metres
# between gas stations; gates, coins and level-up arches are spread evenly.
# Each must be finishable by some car at some upgrade level, and not by the
# hatchback at upgrade 0: level_check prints the upgrade each needs.

LONG_PIECES = {
    "Forest": lambda k: [H(2.5 * k, 40, 2), F(25), C(30, 5 * k), F(20), D(30, 5 * k), B(0.25, 3.0, 6), F(30),
                         R(12, 2.2 * k), F(25), H(1.8 * k, 26, 3)],
    "Canyon": lambda k: [H(4 * k, 50, 2), F(25), C(50, 10 * k), F(25), D(45, 10 * k), F(20),
                         R(14, 3, gap=min(10, 7 * k), depth=10, landing=18), F(30), H(3 * k, 34, 2)],
    "Port": lambda k: [F(30), R(12, 2.4), F(25), C(24, 6 * k), F(30), D(24, 6 * k), B(0.25, 2.4, 8),
                       F(25), R(14, 2.6, gap=min(9, 6 * k), depth=6, landing=18), F(30)],
    "Cliff": lambda k: [F(30), C(45, 10 * k), F(20), D(40, 10 * k), R(14, 3, gap=min(11, 8 * k), depth=18, landing=20),
                        F(30), H(3 * k, 34, 2), F(25)],
}

LONG_LEVELS = {
    "Forest20": dict(world="Forest", level=0, seed=101, length=2400, grow=0.4, fuel=28, station_every=430,
                     gate_every=150, gate_coins=10, coin_every=60, levelup_every=800,
                     sky="Sunn", weather="Sunny", ground="Dirt"),
    "Canyon20": dict(world="Canyon", level=1, seed=202, length=3200, grow=0.5, fuel=29, station_every=450,
                     gate_every=160, gate_coins=15, coin_every=70, levelup_every=1000,
                     sky="Sunn", weather="Sunny", ground="Dirt"),
    "Port20": dict(world="Port", level=2, seed=303, length=2800, grow=0.5, fuel=28, station_every=440,
                   gate_every=150, gate_coins=12, coin_every=60, levelup_every=900,
                   sky="Rain", weather="Rain", ground="Gravi"),
    "Cliff20": dict(world="Cliff", level=3, seed=404, length=4000, grow=0.5, fuel=30, station_every=480,
                    gate_every=170, gate_coins=20, coin_every=80, levelup_every=1200,
                    sky="Sunn", weather="Snow", ground="Snow"),
}


def long_segments(L):
    """Pieces of the world, in turn, until the profile is long enough."""
    import random
    rnd = random.Random(L["seed"])
    segs, x = [F(60)], 60.0
    while x < L["length"]:
        k = 1.0 + L["grow"] * x / L["length"]
        block = LONG_PIECES[L["world"]](k)
        rnd.shuffle(block)
        for piece in block:
            segs.append(piece)
            x = Line(START, segs).end - START[0]
            if x >= L["length"]:
                break
    segs.append(F(60))
    return [{kk: (r2(v) if isinstance(v, float) else v) for kk, v in piece.items()} for piece in segs]


def spread(line, first, last, every, ok):
    """x positions from first to last about `every` apart, each moved to ground where ok(x)."""
    out, x = [], first
    while x <= last:
        # Earlier rather than later, so that no leg grows longer than `every`.
        for d in range(0, int(every * 0.6)):
            if ok(x - d):
                out.append(x - d)
                break
            if d < 15 and ok(x + d):
                out.append(x + d)
                break
        else:
            raise SystemExit(f"no place near {x:.0f} m")
        x = out[-1] + every
    return out


def build_long(name, L):
    segments = long_segments(L)
    line = Line(START, segments)
    h = line.height
    fx = line.end - 15
    level_ok = lambda v: not line.in_gap(v, 4) and abs(line.slope(v)) < 0.12
    clear_ok = lambda v: not line.in_gap(v, 3)
    objs = [{"template": "shell/LoadingScreen"}, {
        "name": "Track",
        "components": [{"type": "TrackBuilder", "fields": {
            "World": L["world"], "StartX": START[0], "StartY": START[1], "Seed": L["seed"],
            "PropDensity": L.get("props", 1.0), "Segments": segments}}]}]
    objs.append({"name": "SpawnPoint_wcu", "position": [SPAWN_X, r2(h(SPAWN_X) + 1.3), 0]})
    objs.append({"template": "levels/Cars", "overrides": [{"component": "StartLevel", "fields": {"wcu": True}}]})
    objs.append({"template": "long/LongUI", "overrides": [
        {"object": "InputEasy", "component": "GasLoong", "fields": {"TimeToCheck": L["fuel"]}}]})
    objs.append({"template": "levels/RaceCamera", "position": [SPAWN_X - 3.8, r2(h(SPAWN_X) + 2.6), -9.5]})
    objs.append({"template": "levels/Weather"})
    objs.append({"template": "long/StartTrigger", "position": [START_LINE_X, r2(h(START_LINE_X)), 0]})
    stations = spread(line, START_LINE_X + L["station_every"], fx - 60, L["station_every"], level_ok)
    for i, x in enumerate(stations):
        objs.append({"template": "levels/FuelStation", "name": f"FuelStation{i + 1}", "position": [r2(x), r2(h(x)), 0]})
    busy = lambda v, d: any(abs(v - s) < d for s in stations)
    gates = spread(line, START_LINE_X + 80, fx - 40, L["gate_every"], lambda v: clear_ok(v) and not busy(v, 15))
    for i, x in enumerate(gates):
        objs.append({"base": "long/Gate", "with": {"n": i + 1, "coins": L["gate_coins"]}, "position": [r2(x), r2(h(x)), 0]})
    ups = spread(line, START_LINE_X + L["levelup_every"] / 2, fx - 60, L["levelup_every"],
                 lambda v: level_ok(v) and not busy(v, 20) and all(abs(v - g) > 20 for g in gates))
    for i, x in enumerate(ups):
        objs.append({"base": "long/LevelUpStation", "with": {"n": i + 1}, "position": [r2(x), r2(h(x)), 0]})
    coins = spread(line, START_LINE_X + 40, fx - 20, L["coin_every"], clear_ok)
    for i, x in enumerate(coins):
        objs.append({"base": "long/Coin", "with": {"n": i + 1}, "position": [r2(x), r2(h(x) + 1.3), 0]})
    objs.extend(dead_zones(L, line))
    objs.append({"template": "long/EndTrigger", "position": [r2(fx), r2(h(fx)), 0]})
    objs.extend(crowds(line, [START_LINE_X + 30] + [x + 20 for x in stations[1::2]] + [fx - 25]))
    objs.extend(water(L, line))
    objs.extend(ambience(name, line))
    marks = stations + gates + ups + [START_LINE_X, fx]
    objs.extend(long_decor(L, line, fx, lambda v, d: any(abs(v - m) < d for m in marks)))  # scenery only
    with open(os.path.join(ROOT, "data", "scenes", name + ".json"), "w") as f:
        f.write(compact({"objects": objs}) + "\n")
    return line, fx, stations, gates


# ------------------------------------------------------------------ driving through level_check

UPGRADE = 0  # the upgrade level `place` and `calibrate` drive at (--upgrade N)


def drive(binary, L, trace):
    args = [binary, "--maps", "--level", str(L["level"]), "--upgrade", str(UPGRADE)] + (["--trace"] if trace else [])
    return subprocess.run(args, capture_output=True, text=True).stdout


def row_of(out, level):
    rows = [r for r in out.splitlines() if r.startswith(f"| {level} |")]
    if not rows:
        raise SystemExit(out)
    return [c.strip() for c in rows[0].split("|")[1:-1]]


def place(name, seconds, binary):
    """Drives without stations and fuel to spare; returns station x's splitting the drive evenly."""
    L = dict(LEVELS[name], stations=[], fuel=500)
    build(name, L)
    out = drive(binary, L, True)
    build(name, LEVELS[name])
    samples = [(float(a), float(b)) for a, b in re.findall(r"clock\s+([\d.]+)\s+x\s+(-?[\d.]+)", out)]
    cells = row_of(out, L["level"])
    if cells[4] != "finished":
        raise SystemExit(f"{name}: the autopilot does not finish ({cells[4]})")
    total = samples[-1][0]
    n = max(0, math.ceil(total / seconds) - 1)
    xs, best, k = [], -1e9, 1
    for clock, x in samples:
        best = max(best, x)
        if k <= n and clock >= k * total / (n + 1):
            xs.append(round(best + START_LINE_X))
            k += 1
    return xs, total


def calibrate(name, binary):
    """Gold to Bronze from the autopilot's time at the level's upgrade (--upgrade),
    Platina a few percent under the autopilot's best time at any upgrade from
    there up: a Platina takes better driving than the autopilot's, whatever the
    car. (A car too fast for a level's jumps may not finish at all.)"""
    global UPGRADE
    build(name, LEVELS[name])
    times = []
    for upgrade in range(UPGRADE, 11):
        saved, UPGRADE = UPGRADE, upgrade
        cells = row_of(drive(binary, LEVELS[name], False), LEVELS[name]["level"])
        UPGRADE = saved
        if cells[4] == "finished":
            times.append(float(cells[5]))
        elif upgrade == saved:
            raise SystemExit(f"{name}: the autopilot does not finish at upgrade {upgrade} ({cells[4]})")
    t, top = times[0], min(times)
    tenth = lambda v: math.floor(v * 10) / 10
    return t, (tenth(min(t, top) * 0.97), tenth(t * 1.08), tenth(t * 1.22), tenth(t * 1.45))


def main(argv):
    binary = os.path.join(ROOT, "build", "tools", "level_check")
    if "--bin" in argv:
        i = argv.index("--bin")
        binary = argv[i + 1]
        del argv[i:i + 2]
    if "--upgrade" in argv:
        global UPGRADE
        i = argv.index("--upgrade")
        UPGRADE = int(argv[i + 1])
        del argv[i:i + 2]
    if not argv or argv[0] not in ("write", "place", "calibrate"):
        print(__doc__)
        return 2
    cmd, rest = argv[0], argv[1:]
    if cmd == "write":
        for name in rest or list(LEVELS) + list(LONG_LEVELS):
            if name in LONG_LEVELS:
                line, fx, stations, gates = build_long(name, LONG_LEVELS[name])
                print(f"{name}: end at {fx:.0f} m, height {min(p[1] for p in line.pts):.1f}..{max(p[1] for p in line.pts):.1f} m, "
                      f"{len(line.gaps)} pits, {len(stations)} stations, {len(gates)} gates")
                continue
            if name not in LEVELS:
                raise SystemExit(f"no design {name}")
            line, fx, placed = build(name, LEVELS[name])
            print(f"{name}: finish at {fx:.0f} m, height {min(p[1] for p in line.pts):.1f}..{max(p[1] for p in line.pts):.1f} m, "
                  f"{len(line.gaps)} pits, stations at {placed}")
    elif cmd == "place" and len(rest) == 2:
        xs, total = place(rest[0], float(rest[1]), binary)
        print(f"{rest[0]}: {total:.1f} s of driving; stations={xs}")
    elif cmd == "calibrate" and len(rest) == 1:
        t, m = calibrate(rest[0], binary)
        print(f"{rest[0]}: autopilot {t:.2f} s; medals={m}")
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
