#!/usr/bin/env python3
"""Writes the game scene, assets/Resources/Scenes/Game.scene: the controller with the shared state and the
UI controller, the four sound sources, the finger sparkle, the game fade, the game buttons on their two
screen-edge anchors, the character menu and the salon room with the 20 seated characters wearing their first
hairdos (Characters/<Name>/Hairdo.json), the hair catalogue and the hair controller.

Run from anywhere:  python3 tools/scenes/game_scene.py          (writes the scene in the repository)
                    python3 tools/scenes/game_scene.py OUTFILE  (writes it elsewhere, for trying things out)

Units: the camera shows 2 world units of height (3.56 across at 16:9, 2.67 at 4:3); art is 540 px a unit.
On screens narrower than 4:3 (portrait) it shows 2.67 across and more height: the pictures above and below
the 2 units (ceiling, floor under the counter, sky, street) show only there.
The salon half and the menu background are laid out for 16:9 with their local x 0 on the left edge of a
16:9 screen (centre at local x 1.78); code places them so that this centre falls on the screen's centre
(src/Contents/UI/ScreenLayout.h), and their pictures run past both sides for wider and narrower screens.
The icons and page arrows hang from the screen centre, the game buttons from the real screen edges.

Sorting orders: the room is below 0, the characters keep their Layout.json orders (0-12, the hair bands 5,
20 and 25 fall between them), the menu draws at 100-199 (it never shows with the salon), the game buttons
at 500, the sparkle at 600 and the fade at 900. Depth: camera at z -10, room at z 1, characters at 0,
buttons at -1, so a tap finds a button before anything behind it.

The character names, their animation durations and the hair colours are read from the code and the art
generators, so the scene follows them when they change.
"""
import functools
import json
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "assets", "Resources")
OUT_FILE = os.path.join(RES, "Scenes", "Game.scene")

PPU = 540.0
CX = 16 / 9         # the screen centre at 16:9, in the local x of the halves placed at the left edge
HALF_WIDTH = 16 / 9  # half the screen width at 16:9


def px(v):
    """Art pixels to world units."""
    return v / PPU


# ------------------------------------------------------------------------------------ read from sources
def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as fh:
        return fh.read()


def character_names():
    text = read("src/Contents/Player/Characters.h")
    m = re.search(r"kNames\s*=\s*\{([^}]*)\}", text)
    if not m:
        sys.exit("game_scene: no kNames in src/Contents/Player/Characters.h")
    names = re.findall(r'"([A-Za-z]+)"', m.group(1))
    if len(names) != 20:
        sys.exit("game_scene: expected 20 character names, found %d" % len(names))
    return names


def animation_durations():
    text = read("src/Contents/Player/C_Player.h")
    m = re.search(r"kDurations\s*=\s*\{([^}]*)\}", text)
    if not m:
        sys.exit("game_scene: no kDurations in src/Contents/Player/C_Player.h")
    values = [float(v) for v in re.findall(r"([0-9.]+)f", m.group(1))]
    if len(values) != 10:
        sys.exit("game_scene: expected 10 durations, found %d" % len(values))
    return values


def hair_colours():
    """The fill of each hair colour id 0-7, as the hair art draws it."""
    text = read("tools/art/artkit.py")
    m = re.search(r"^HAIR_COLOURS\s*=\s*\[([^\]]*)\]", text, re.M)
    if not m:
        sys.exit("game_scene: no HAIR_COLOURS list in tools/art/artkit.py")
    colours = re.findall(r'"(#[0-9A-Fa-f]{6})"', m.group(1))
    if len(colours) != 8:
        sys.exit("game_scene: expected 8 hair colours, found %d" % len(colours))
    return [c.upper() for c in colours]


def layout(name):
    with open(os.path.join(RES, "Characters", name, "Layout.json"), encoding="utf-8") as fh:
        return json.load(fh)


# ------------------------------------------------------------------------------------------- node helpers
def r4(v):
    v = round(float(v), 4)
    return int(v) if v == int(v) else v


def vec(*values):
    return [r4(v) for v in values]


def node(name, position=(0, 0, 0), components=(), children=(), active=True, scale=None, rotation=None,
         tag=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if not active:
        n["active"] = False
    n["position"] = vec(*position)
    if rotation:
        n["rotation"] = r4(rotation)
    if scale is not None:
        n["scale"] = vec(*scale)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def sprite(path, order, **fields):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    c.update(fields)
    return c


def picture(name, path, order, position=(0, 0, 0), scale=None, **fields):
    return node(name, position, [sprite(path, order, **fields)], scale=scale)


def box(w, h, offset=None):
    c = {"type": "BoxCollider2D", "size": vec(w, h)}
    if offset:
        c["offset"] = vec(*offset)
    return c


def flat(*keys):
    """A curve through (time, value) keys with flat tangents: eases in and out of every key."""
    return [vec(t, v, 0, 0) for t, v in keys]


def ease_out(t0, a, t1, b):
    """Two keys from a to b that start at twice the mean speed and arrive at rest."""
    slope = 2 * (b - a) / (t1 - t0)
    return [vec(t0, a, slope, slope), vec(t1, b, 0, 0)]


# ---------------------------------------------------------------------------------------- sorting orders
ORDER_WALL, ORDER_FLOOR = -120, -110
ORDER_STREET, ORDER_CLOUD, ORDER_WHEEL, ORDER_CAR, ORDER_WINDOW = -100, -99, -98, -97, -90
ORDER_CLOCK, ORDER_FAN, ORDER_AQUARIUM, ORDER_MIRROR, ORDER_CHAIR = -70, -68, -66, -60, -10
# The floor under the counter is drawn over the chair's foot, which a landscape screen never shows.
ORDER_FLOOR_LOW = ORDER_CHAIR + 1
ORDER_BUBLE, ORDER_FOAM = 30, 31
ORDER_TABLE, ORDER_TRAY_SHADOW, ORDER_TRAY_ICON, ORDER_TRAY_GLARE = 40, 41, 42, 43
ORDER_MENU_BG, ORDER_ICON_FRAME, ORDER_ICON, ORDER_ARROW = 100, 110, 111, 120
ORDER_WORK_PARTICLE, ORDER_WORK = 290, 300
ORDER_BUTTON, ORDER_SPARKLE, ORDER_FADE = 500, 600, 900

ROOM_Z = 1.0


# ------------------------------------------------------------------------------------------ the controller
def game_mananger(names):
    players = ["Salon/Seat/Players/" + n for n in names]
    return node("GameMananger", components=[
        {"type": "C_GameMananger",
         "mg_player": players,
         "c_player": players,
         "mt_playerTransform": "Salon/Seat/Players",
         "mg_game": "Salon",
         "mc_Variable": "GameMananger",
         "mc_UIController": "GameMananger",
         "mc_Sprite": "Sprite",
         "mc_Saund": "Saund",
         "mc_Particle": "Sparkle",
         "mc_Meny": "Menu",
         "mC_HairController": "HairController",
         "mC_InstrumentController": "Instruments",
         "mc_MuveBG": "Salon",
         "mC_DecorInit": "Salon/Table",
         "mc_Photo": "Photo",
         "mc_fader": "Fade",
         # The entrance: from off screen right to the chair, slowing down as the character arrives.
         "ac_playerMuve": ease_out(0, 3.0, 1, 0)},
        {"type": "C_Variable",
         # A working tray instrument rises by 0.15 while its shadow shrinks; key 0 of each is moved at run
         # time, key 1 of the return curves is the rest value.
         "ac_muveInstrument": flat((0, 0), (1, 0.15)),
         "ac_muveInstrumentReturn": flat((0, 0), (1, 0)),
         "ac_schadowInstrument": flat((0, 1), (1, 0.8)),
         "ac_schadowInstrumenReturnt": flat((0, 1), (1, 1)),
         # A decor item's flight; both keys are rewritten before every flight.
         "ac_muveDecorX": flat((0, 0), (1, 1)),
         "ac_muveDecorY": flat((0, 0), (1, 1)),
         "ac_returnDecorX": flat((0, 0), (1, 1)),
         "ac_returnDecorY": flat((0, 0), (1, 1)),
         "mc_hairColor": hair_colours()},
        {"type": "C_UIController",
         "c_buttons": ["UI/Left/Quit", "UI/Right/Setting", "UI/Left/Home", "UI/Right/Photo"],
         "c_border": ["UI/Left", "UI/Right", "UI/CounterLeft", "UI/CounterRight"]},
    ])


# ----------------------------------------------------------------------------------------------- sound
def saund():
    def source(name, loop, volume):
        return node(name, components=[
            {"type": "AudioSource", "clip": None, "loop": loop, "volume": volume, "playOnAwake": False}])

    return node("Saund", components=[
        {"type": "C_Saund", "ma_bg": "Saund/Bg", "ma_ui": "Saund/Ui",
         "ma_workInstrument": "Saund/WorkInstrument", "ma_player": "Saund/Player"}],
        children=[source("Bg", True, 0.5), source("Ui", False, 1.0), source("WorkInstrument", True, 0.8),
                  source("Player", False, 1.0)])


# ---------------------------------------------------------------------------------------------- sparkle
def sparkle():
    # Waits below the screen; the code moves it under the finger while the screen is touched.
    return node("Sparkle", (0, -3, -1.5), [
        {"type": "C_Particle", "mt_trans": "Sparkle"},
        {"type": "ParticleSystem",
         "playOnAwake": True, "looping": True, "duration": 1, "rateOverTime": 40,
         "startColorMode": 1, "startColorMin": "#FFFFFFFF", "startColorMax": "#FFE27AFF",
         "startSpeed": vec(0.05, 0.25), "startSize": vec(0.07, 0.16), "startLifetime": vec(0.3, 0.7),
         "startRotation": vec(0, 360), "gravityModifier": 0, "simulationSpace": 1,
         "shapeAngle": 180, "shapeRadius": 0.03, "maxParticles": 200,
         "sprite": "Particles/Sparkle", "sortingOrder": ORDER_SPARKLE,
         "colorOverLifetimeEndAlpha": 0, "sizeOverLifetimeEndFactor": 0.3}])


# ------------------------------------------------------------------------------------------------- fade
def fade():
    # "Fade/Black" is a 2 x 2 unit square: scaled to 8 x 3 around the camera it covers any landscape screen;
    # on a taller portrait view C_ScreenFit makes it as much taller.
    return node("Fade", (0, 0, -2), [
        sprite("Fade/Black", ORDER_FADE, color=[0, 0, 0, 0]),
        {"type": "C_Fader", "m_spRen": "Fade", "m_speedFader": 0.89, "mac_fader": flat((0, 0), (1, 1))},
    ], active=False, scale=(4, 1.5, 1))


# ---------------------------------------------------------------------------------------------- buttons
BUTTON_INSET_X, BUTTON_Y = 0.19, 0.81   # a button's centre from its screen edge and its height
BUTTON_HIDDEN_X = 0.32                  # beyond the edge: the 0.24 picture is out of sight
BUTTON_HIT = 0.28


def button(name, art, action, side, shown):
    """A game button under its edge anchor; side -1 left edge, +1 right edge."""
    x_shown = -side * BUTTON_INSET_X
    x_hidden = side * BUTTON_HIDDEN_X
    x = x_shown if shown else x_hidden
    return node(name, (x, BUTTON_Y, 0), [
        sprite(art, ORDER_BUTTON),
        box(BUTTON_HIT, BUTTON_HIT),
        {"type": "C_Buttons", "e_enum": action, "mt_trans": "UI/%s/%s" % ("Left" if side < 0 else "Right", name),
         "ac_xMuve": ease_out(0, x_hidden, 1, x_shown), "ac_yMuve": flat((0, BUTTON_Y), (1, BUTTON_Y))},
    ])


PAN_ARROW_Y, PAN_ARROW_SCALE, PAN_ARROW_WIGGLE = -0.8, 0.8, 0.03
PAN_ARROW_DROP = 0.6    # on a portrait view: from the counter's front to the floor below the counter


def pan_arrow(name, art, side):
    """A table pan arrow on the counter's front at a screen edge: the left one steps back towards page 0
    (+1), the right one forward (-1). It waits beyond its edge until the table lets it in."""
    path = "UI/%s/%s" % ("CounterLeft" if side < 0 else "CounterRight", name)
    hidden, shown = side * BUTTON_HIDDEN_X, -side * BUTTON_INSET_X
    return node(name, (hidden, PAN_ARROW_Y, 0), [
        box(0.3, 0.3),
        {"type": "C_ButtonBGMuve", "mt_trans": path, "mt_transArrow": path + "/Picture",
         "ac_muve": ease_out(0, hidden, 1, shown),
         # A nudge towards the pages it leads to and back, over and over while it is shown.
         "ac_wait": flat((0, 0), (0.5, side * PAN_ARROW_WIGGLE), (1, 0)),
         "_direction": -side},
    ], children=[picture("Picture", art, ORDER_BUTTON, scale=(PAN_ARROW_SCALE, PAN_ARROW_SCALE, 1))])


def ui():
    # Quit and Setting are the menu's buttons and stand where they show (the controller switches them on and
    # off); Home and Photo wait at their hidden places until the salon slides them in. Their anchors keep to
    # the screen's top corners too (on landscape screens they stay at y 0); the pan arrows' anchors go down
    # below the counter on a taller portrait view.
    left = node("Left", (-HALF_WIDTH, 0, 0), [{"type": "C_BorderAuto", "me_position": 3, "m_keepTop": True}], [
        button("Quit", "UI/Quit", 0, -1, True),
        button("Home", "UI/Home", 2, -1, False),
    ])
    right = node("Right", (HALF_WIDTH, 0, 0), [{"type": "C_BorderAuto", "me_position": 5, "m_keepTop": True}], [
        button("Setting", "UI/Setting", 1, 1, True),
        button("Photo", "UI/Photo", 3, 1, False),
    ])
    counter_left = node("CounterLeft", (-HALF_WIDTH, 0, 0), [{"type": "C_BorderAuto", "me_position": 3,
                                                              "m_tallDrop": PAN_ARROW_DROP}], [
        pan_arrow("PanBack", "Menu/ArrowLeft", -1),
    ])
    counter_right = node("CounterRight", (HALF_WIDTH, 0, 0), [{"type": "C_BorderAuto", "me_position": 5,
                                                               "m_tallDrop": PAN_ARROW_DROP}], [
        pan_arrow("PanForward", "Menu/ArrowRight", 1),
        # The table pan's marker 1: the room's travel, measured from the screen's right edge.
        dict(node("TargetMuve_1"), position=[round(ROOM_TRAVEL, 7), 0, 0]),
    ])
    return node("UI", (0, 0, -1), children=[left, right, counter_left, counter_right])


# ------------------------------------------------------------------------------------------------- menu
ICON_FRAME = 0.42                 # the frame's size across
ICON_PICTURE_SCALE = 0.8          # the 228 px animal icon inside the 270 px frame drawn 0.42 across
ICON_START_X = 3.0                # off screen right, before the intro
ICON_SLOTS = [(-0.24, 0.42, 0, 3), (0.24, 0.42, 2, 3), (-0.24, -0.02, 0, 1), (0.24, -0.02, 2, 1),
              (0.0, -0.46, 1, 4)]  # rest x, y, EIconPosition x, y (0 left, 1 centre, 2 right, 3 top, 4 bottom)
ARROW_SHOWN_X, ARROW_HIDDEN_X, ARROW_Y, ARROW_WIGGLE = 0.82, 2.6, -0.02, 0.03
MENU_BG_Y = -0.06   # the awning and the sign in full, the pavement runs off the bottom


def icon(id_, name):
    x, y, ex, ey = ICON_SLOTS[id_ % 5]
    path = "Menu/Icons/" + name
    return node(name, (ICON_START_X, y, 0), [
        sprite("Menu/IconFrame", ORDER_ICON_FRAME, drawMode=1, size=vec(ICON_FRAME, ICON_FRAME)),
        box(ICON_FRAME, ICON_FRAME),
        {"type": "C_Icon", "m_idPlayer": id_, "ma_animator": None, "ac_xMuve": flat((0, ICON_START_X), (1, x)),
         "m_wait": [1.5, 2.0, 2.0], "mt_trans": path, "m_startPos": ICON_START_X,
         "me_iconPositionX": ex, "me_iconPositionY": ey},
    ], children=[picture("Picture", "Characters/%s/Icon" % name, ORDER_ICON,
                         scale=(ICON_PICTURE_SCALE, ICON_PICTURE_SCALE, 1))])


def arrow(name, art, direction):
    side = 1 if direction > 0 else -1   # the forward arrow on the right, the back arrow on the left
    path = "Menu/Icons/" + name
    hidden, shown = side * ARROW_HIDDEN_X, side * ARROW_SHOWN_X
    return node(name, (hidden, ARROW_Y, -0.1), [
        box(0.3, 0.3),
        {"type": "C_ArrowMeny", "mt_transArrow": path + "/Picture",
         "ac_xMuve": ease_out(0, hidden, 1, shown),
         # A nudge in the arrow's own direction and back, over and over while it is shown.
         "ac_xMuveWait": flat((0, 0), (0.5, side * ARROW_WIGGLE), (1, 0)),
         "mt_trans": path, "m_direction": direction},
    ], children=[picture("Picture", art, ORDER_ARROW)])


ICONS_SCALE = 1.4


def menu(names):
    bg_w = px(2160)
    # The town picture is centred on the screen and carried on, mirrored, at both sides for wider screens.
    bg_h = px(1188)
    # Sky above it and the street below it show only on the taller view of a portrait screen.
    sky_y, street_y = MENU_BG_Y + bg_h / 2 + EXTRA_H / 2, MENU_BG_Y - bg_h / 2 - EXTRA_H / 2
    background = node("Background", (-HALF_WIDTH, 0, ROOM_Z), children=[
        picture("Picture", "Menu/Background", ORDER_MENU_BG, (CX, MENU_BG_Y, 0)),
        picture("PictureRight", "Menu/Background", ORDER_MENU_BG, (CX + bg_w, MENU_BG_Y, 0), flipX=True),
        picture("PictureLeft", "Menu/Background", ORDER_MENU_BG, (CX - bg_w, MENU_BG_Y, 0), flipX=True),
    ] + [picture(name + side, art, ORDER_MENU_BG, (CX + dx * bg_w, y, 0), flipX=dx != 0)
         for name, art, y in (("Sky", "Menu/Sky", sky_y), ("Street", "Menu/Street", street_y))
         for side, dx in (("", 0), ("Right", 1), ("Left", -1))])
    # At this scale the icons parked beside the page (x 1.5 and 2) lie past the edges of a 16:9 screen.
    icons = node("Icons", scale=(ICONS_SCALE, ICONS_SCALE, 1),
                 children=[icon(i, n) for i, n in enumerate(names)]
                 + [arrow("ArrowForward", "Menu/ArrowRight", 1), arrow("ArrowBack", "Menu/ArrowLeft", -1)])
    return node("Menu", components=[
        {"type": "C_Meny", "mg_bg": "Menu/Background", "mg_icons": "Menu/Icons",
         "c_icon": ["Menu/Icons/" + n for n in names],
         "c_arrowMenyLeft": "Menu/Icons/ArrowForward", "c_arrowMenyRight": "Menu/Icons/ArrowBack",
         "mac_IconShow": flat((0, 0), (1, 1))},
    ], children=[background, icons])


# ------------------------------------------------------------------------------------------------ salon
WALL_W, WALL_H = px(2160), px(1188)
EXTRA_H = px(1188)   # the ceiling, the floor under the counter, the sky and the street of taller views
FLOOR_H = px(270)
FLOOR_TOP = -0.52

WINDOW_POS = (0.55, -0.02)
# The glass inside the window frame, in the window picture's pixels (486 x 432, y down): x 62-424, y 56-358.
GLASS_W, GLASS_H = px(424 - 62), px(358 - 56)
GLASS_Y = px(216 - (56 + 358) / 2)
STREET_SCALE, STREET_Y = 0.72, -0.02   # covers the glass: sky and roofs above, the road below
CLOUD_SCALE = 0.5                 # the clouds wrap at local x +-0.9: +-0.45 here, just outside the glass
TRAFFIC_SCALE = 0.45              # the car turns near local x +-1.2: well outside the glass
CAR_WHEEL_X, CAR_WHEEL_Y = px(184 - 125), -px(110 - 62)
CAR_WHEEL_R = px(26)

MIRROR_SCALE, MIRROR_Y = 0.82, 0.24
# The seated characters' root, on the chair's cushion: low enough that the tallest first hairdo (the
# giraffe's) stays on screen.
SEAT_Y = -0.73
CHAIR_Y = SEAT_Y + 0.12
# Window and clock on the left, aquarium and fan on the right (past the right edge of a 4:3 screen). The
# aquarium stands on a wall shelf just over the wall's rail, so the tray icons on the counter (their tops
# at y -0.37, -0.22 when lifted) pass below it on every page.
AQUARIUM_POS = (CX + 1.32, -0.03 + px(210 - 162))   # the shelf's top at y -0.03
FAN_POS = (CX + 1.17, 1.02 - px(150))               # the rod reaches past the top of the screen
CLOCK_POS = (0.55, 0.66)


def tiled(name, art, y, order):
    """One picture across the room at 16:9 and a mirrored copy on each side, so no aspect shows an end."""
    return [picture(name, art, order, (CX, y, 0)),
            picture(name + "Left", art, order, (CX - WALL_W, y, 0), flipX=True),
            picture(name + "Right", art, order, (CX + WALL_W, y, 0), flipX=True)]


def window():
    masked = {"maskInteraction": 1}
    street = picture("Street", "Salon/Street", ORDER_STREET, (0, STREET_Y, 0),
                     scale=(STREET_SCALE, STREET_SCALE, 1), **masked)
    clouds = node("Clouds", (0, 0, 0), [{"type": "C_Cloud", "mt_cloud": [
        "Salon/Room/Window/Clouds/Cloud_%d" % i for i in range(3)]}], [
        picture("Cloud_0", "Salon/Cloud_0", ORDER_CLOUD, (-0.5, 0.51, 0), **masked),
        picture("Cloud_1", "Salon/Cloud_1", ORDER_CLOUD, (0.15, 0.55, 0), **masked),
        picture("Cloud_2", "Salon/Cloud_2", ORDER_CLOUD, (0.75, 0.5, 0), **masked),
    ], scale=(CLOUD_SCALE, CLOUD_SCALE, 1))
    car_path = "Salon/Room/Window/Traffic/Car"
    # The body bobs on its own; the wheels stay on the road behind the cut-out arches.
    car = node("Car", (-0.3, 0, 0), children=[
        picture("Body", "Salon/Car", ORDER_CAR, **masked),
        picture("Wheel_0", "Salon/CarWheel", ORDER_WHEEL, (-CAR_WHEEL_X, CAR_WHEEL_Y, 0), **masked),
        picture("Wheel_1", "Salon/CarWheel", ORDER_WHEEL, (CAR_WHEEL_X, CAR_WHEEL_Y, 0), **masked),
    ])
    # The wheels' lowest point sits on the road, in the lane above the glass's lower edge.
    road = -0.205
    traffic_y = road + (CAR_WHEEL_R - CAR_WHEEL_Y) * TRAFFIC_SCALE
    traffic = node("Traffic", (0, traffic_y, 0), [
        {"type": "C_CarStreet", "mt_trans": car_path, "mt_whell_0": car_path + "/Wheel_0",
         "mt_whell_1": car_path + "/Wheel_1", "mt_car": car_path + "/Body", "m_speed": 0.12,
         # A slight bounce of the body on its wheels, once a second.
         "ac_muve": flat((0, 0), (0.5, 0.008), (1, 0)),
         "m_time": 1, "m_maxX": 1.0, "m_left": False}],
        [car], scale=(TRAFFIC_SCALE, TRAFFIC_SCALE, 1))
    # Street, clouds and car show only through the glass; the frame and curtains are drawn over them.
    mask = node("Opening", (0, GLASS_Y, 0), [{"type": "SpriteMask", "sprite": "Fade/Black"}],
                scale=(GLASS_W / 2, GLASS_H / 2, 1))
    return node("Window", (WINDOW_POS[0], WINDOW_POS[1], 0), [sprite("Salon/Window", ORDER_WINDOW)],
                [mask, street, clouds, traffic])


def aquarium():
    fish = [(-0.12, 0.16, 1), (0.14, 0.1, -1), (0.02, 0.04, 1), (-0.16, -0.02, -1)]
    speeds = [0.05, 0.04, 0.07, 0.03]
    base = "Salon/Room/Aquarium/Fish"
    # The fish are drawn facing left; flipped, a fish with a positive x scale faces the way it swims.
    school = node("Fish", children=[
        node("Fish_%d" % i, (x, y, 0), [sprite("Salon/Fish_%d" % i, ORDER_AQUARIUM + 1, flipX=True)],
             scale=(s, 1, 1))
        for i, (x, y, s) in enumerate(fish)])
    return node("Aquarium", (AQUARIUM_POS[0], AQUARIUM_POS[1], 0), [
        sprite("Salon/Aquarium", ORDER_AQUARIUM),
        {"type": "C_Akvarium", "mt_fish": ["%s/Fish_%d" % (base, i) for i in range(len(fish))],
         "m_speed": speeds}], [school])


def fan():
    return node("Fan", (FAN_POS[0], FAN_POS[1], 0), [sprite("Salon/FanBase", ORDER_FAN)], [
        node("Blades", components=[sprite("Salon/FanBlades", ORDER_FAN + 1), {"type": "C_Fan"}])])


def clock():
    base = "Salon/Room/Clock"
    hands = [("Hour", "Salon/ClockHour"), ("Minute", "Salon/ClockMinute"), ("Second", "Salon/ClockSecond")]
    return node("Clock", (CLOCK_POS[0], CLOCK_POS[1], 0), [
        sprite("Salon/Clock", ORDER_CLOCK),
        {"type": "C_Time", "mt_arrowTime": ["%s/%s" % (base, h) for h, _ in hands]}],
        [picture(h, art, ORDER_CLOCK + 1 + i) for i, (h, art) in enumerate(hands)])


def room():
    floor_y = FLOOR_TOP - FLOOR_H / 2
    # The ceiling over the wall and the floor under the counter lie beyond a landscape screen's 2 units:
    # only the taller view of a portrait screen shows them.
    ceiling_y = WALL_H / 2 + EXTRA_H / 2
    floor_low_y = FLOOR_TOP - FLOOR_H - EXTRA_H / 2
    return node("Room", (0, 0, ROOM_Z), children=(
        tiled("BackWall", "Salon/BackWall", 0, ORDER_WALL)
        + tiled("Ceiling", "Salon/Ceiling", ceiling_y, ORDER_WALL)
        + tiled("Floor", "Salon/Floor", floor_y, ORDER_FLOOR)
        + tiled("FloorLow", "Salon/FloorLow", floor_low_y, ORDER_FLOOR_LOW)
        + [window(), clock(), node("Mirror", (CX, MIRROR_Y, 0), [sprite("Salon/Mirror", ORDER_MIRROR)],
                                   scale=(MIRROR_SCALE, MIRROR_SCALE, 1)),
           aquarium(), fan()]))


# ---------------------------------------------------------------------------------------------- the hair
# The depth bands of Hairdo.json: local z under the hair group (which sits at the character's z 0) and the
# sorting order between the character's pieces.
HAIR_BANDS = {"front": (-0.35, 25), "middle": (-0.15, 20), "back": (0.2, 5)}
HAIR_FOLDERS = ["Hair/Direct/D_", "Hair/SuperWave/S_", "Hair/Wave/W_"]
# The strand arrays of C_HairController, by character id.
HAIR_ARRAYS = ["c_hairCat", "c_hairCow", "c_hairDeer", "c_hairDog", "c_hairElephant", "c_hairHorse",
               "c_hairGiraffe", "c_hairHare", "c_hairHippo", "c_hairFox", "c_hairLamp", "c_hairMonkey",
               "c_hairMouse", "c_hairPanda", "c_hairPanther", "c_hairPig", "c_hairPuppy", "c_hairSquirrel",
               "c_hairTiger", "c_hairVolf"]
HAIR_GROUP = "Body/Head/Hair"
_lock_boxes = {}


@functools.lru_cache(maxsize=None)
def hairdo(name):
    path = os.path.join(RES, "Characters", name, "Hairdo.json")
    if not os.path.exists(path):
        print("game_scene: warning: %s has no Hairdo.json; it sits without hair" % name, file=sys.stderr)
        return []
    with open(path, encoding="utf-8") as fh:
        return json.load(fh).get("strands", [])


def hair_sprite(strand):
    style, colour, shape = (int(strand.get(k, 0)) for k in ("style", "color", "shape"))
    if not (0 <= style < 3 and 0 <= colour < 8 and 0 <= shape < 3):
        sys.exit("game_scene: hair ids out of range in %r" % strand)
    return HAIR_FOLDERS[style] + "%d_%d" % (colour, shape)


def lock_box(path):
    """The trigger box of a lock picture: the bounds of its outline (closed paths and curl circles; the
    strokes drawn over them stay inside), in units from the root pivot (bottom centre)."""
    if path in _lock_boxes:
        return _lock_boxes[path]
    text = read("assets/art/" + path + ".svg")
    size = re.search(r'<svg[^>]*width="([0-9.]+)"[^>]*height="([0-9.]+)"', text)
    with open(os.path.join(ROOT, "assets", "art", path + ".sprite"), encoding="utf-8") as fh:
        ppu = json.load(fh).get("pixelsPerUnit", 100)
    width, height = float(size.group(1)), float(size.group(2))
    points = []
    for d in re.findall(r'<path d="([^"]*[Zz][^"]*)"', text):
        points += [(float(x), float(y)) for x, y in re.findall(r"(-?[0-9.]+),(-?[0-9.]+)", d)]
    for cx, cy, r in re.findall(r'<circle cx="([0-9.]+)" cy="([0-9.]+)" r="([0-9.]+)"', text):
        cx, cy, r = float(cx), float(cy), float(r)
        points += [(cx - r, cy - r), (cx + r, cy + r)]
    if not points:
        sys.exit("game_scene: no outline in assets/art/%s.svg" % path)
    x0, x1 = min(p[0] for p in points), max(p[0] for p in points)
    y0, y1 = min(p[1] for p in points), max(p[1] for p in points)
    # SVG y grows downwards; the pivot is the picture's bottom centre.
    w, h = (x1 - x0) / ppu, (y1 - y0) / ppu
    cx, cy = ((x0 + x1) / 2 - width / 2) / ppu, (height - (y0 + y1) / 2) / ppu
    _lock_boxes[path] = (w, h, cx, cy)
    return _lock_boxes[path]


def strand(i, s):
    """A strand: the pivot at its root (turned, with the width as x scale and the length as y scale; the
    first activation moves the length onto the lock) and the lock picture under it."""
    band = s.get("band", "middle")
    if band not in HAIR_BANDS:
        sys.exit("game_scene: unknown hair band %r" % band)
    z, order = HAIR_BANDS[band]
    path = hair_sprite(s)
    w, h, cx, cy = lock_box(path)
    collider = box(w, h, (cx, cy))
    collider["isTrigger"] = True
    lock = node("Lock", tag="Hair", components=[sprite(path, order), collider, {"type": "C_Hair"}])
    x, y = s["pivot"]
    return node("Strand_%d" % i, (x, y, z), rotation=s.get("rotation", 0),
                scale=(s.get("width", 1), s.get("length", 1), 1), children=[lock])


def hair_controller(names):
    base = "Salon/Seat/Players/"
    c = {"type": "C_HairController"}
    for field, name in zip(HAIR_ARRAYS, names):
        c[field] = ["%s%s/%s/Strand_%d/Lock" % (base, name, HAIR_GROUP, i) for i in range(len(hairdo(name)))]
    c["m_forvardHair"] = [base + n + "/Forward" for n in names]
    c["m_centrHair"] = [base + n + "/Center" for n in names]
    c["l_usedHair"] = []
    return node("HairController", components=[c])


def hair_sprites():
    return node("Sprite", components=[{"type": "C_Sprite"}])


def character(name, durations):
    """A seated character built from its Layout.json, every piece switched on: its animations show and hide
    the face pieces by their y scale."""
    data = layout(name)
    pieces = {p["name"]: p for p in data["pieces"]}
    children = {}
    for p in data["pieces"]:
        children.setdefault(p["parent"], []).append(p["name"])
    root_path = "Salon/Seat/Players/" + name

    def build(piece_name):
        p = pieces[piece_name]
        kids = [build(k) for k in children.get(piece_name, [])]
        if piece_name == "Head":
            # The strands' group: at the character root, so strand pivots keep their root coordinates.
            hx, hy = p["position"]
            kids.append(node("Hair", (-hx, -hy, 0), children=[strand(i, s) for i, s in enumerate(hairdo(name))]))
            kids += decor_anchors(data, pieces)
        x, y = p["position"]
        return node(piece_name, (x, y, 0), [sprite(p["sprite"], p["sortingOrder"])], kids)

    roots = children.get(None, [])
    if roots != ["Body"] or "Head" not in pieces:
        sys.exit("game_scene: %s's layout must have Body as its only root and a Head" % name)
    markers = data["markers"]
    face = node("Face", (0, face_y(data), 0))
    return node(name, components=[
        {"type": "Animator", "controller": "Characters/Player"},
        {"type": "C_Player", "m_workAnimation": [r4(d) for d in durations], "ma_anim": root_path},
    ], children=[build("Body"),
                 node("Forward", (0, 0, markers["forward"])),
                 node("Center", (0, 0, markers["center"])), face], active=False)


def salon(names):
    durations = animation_durations()
    players = node("Players", children=[character(n, durations) for n in names])
    # The chair belongs to the seat: the room pans behind it and the photo takes the character on it.
    chair = picture("Chair", "Salon/Chair", ORDER_CHAIR, (0, CHAIR_Y - SEAT_Y, ROOM_Z))
    seat = node("Seat", (CX, SEAT_Y, 0), children=[chair, players, foam(), hearts()])
    # Off until the first visit: nothing of the salon shows or runs while the menu is up.
    # Marker 0 is moved to the screen's bottom-right corner and 2 stands where the counter ends, so the last
    # page shows the counter's far end at the screen's right edge. Marker 1 (under the counter's right anchor,
    # ui()) keeps the room's travel the same on every aspect.
    markers = [node("TargetMuve_0"), node("TargetMuve_2", (PAGES * PAGE_W, 0, 0))]
    pan = {"type": "C_MuveBG",
           "c_buttonBGMuveLeft": "UI/CounterLeft/PanBack", "c_buttonBGMuveRight": "UI/CounterRight/PanForward",
           "mt_bgTrans": "Salon/Room", "mt_tableTrans": "Salon/Table",
           "mt_instrument": ["Salon/Table/Page_%d" % k for k in range(PAGES)],
           "mt_targetMuve": ["Salon/TargetMuve_0", "UI/CounterRight/TargetMuve_1", "Salon/TargetMuve_2"],
           # Both keys of each are rewritten before every pan.
           "ac_muveBG": ease_out(0, 0, 1, 1), "ac_muveTable": ease_out(0, 0, 1, 1)}
    return node("Salon", components=[pan], children=[photo_wall(), room(), seat, table(names)] + markers,
                active=False)


# ------------------------------------------------------------------------------------ the table and tray
def art_size(path):
    """The size in units of an art picture, from its SVG and its pixels per unit."""
    text = read("assets/art/" + path + ".svg")
    size = re.search(r'<svg[^>]*width="([0-9.]+)"[^>]*height="([0-9.]+)"', text)
    with open(os.path.join(ROOT, "assets", "art", path + ".sprite"), encoding="utf-8") as fh:
        ppu = json.load(fh).get("pixelsPerUnit", 100)
    return float(size.group(1)) / ppu, float(size.group(2)) / ppu


# The instruments by id, with their tray page (0 down to -3): id 0 the shampoo, 5 the scissors, 7-9 the hair
# growing curlers and 10-17 the sprays fix the pick clicks; the rest are ours. Curler styles: 0 straight,
# 1 tight curls, 2 waves; spray ids 10 + colour.
INSTRUMENTS = ([("Shampoo", 0), ("Shower", 0), ("Comb", 0), ("Towel", 0), ("Hairdryer", 0), ("Scissors", 0),
                ("Extension", -1), ("CurlerDirect", -1), ("CurlerSuperWave", -1), ("CurlerWave", -1)]
               + [("Spray_%d" % c, -2 if c < 4 else -3) for c in range(8)])
# Left to right on each page; the middle of a page stays free for the chair.
PAGE_ORDER = {0: ["Shampoo", "Shower", "Towel", "Hairdryer", "Comb", "Scissors"],
              -1: ["Extension", "CurlerDirect", "CurlerSuperWave", "CurlerWave"],
              -2: ["Spray_%d" % c for c in range(4)], -3: ["Spray_%d" % c for c in range(4, 8)]}
PAGE_SLOTS = {6: [-1.2, -0.88, -0.56, 0.56, 0.88, 1.2], 4: [-1.1, -0.68, 0.68, 1.1]}

PAGE_W = 2 * HALF_WIDTH   # one table page is one 16:9 screen
# The room slides this far behind the station over the six page steps, on every aspect: 0.6 as the 16:9
# layout measured it when its marker stood in the salon at the rounded x 4.1556, so 16:9 pans as before.
ROOM_TRAVEL = 4.1556 - 2 * HALF_WIDTH
PAGES = 7
TABLE_TOP = -0.6          # the counter's top edge; the swipe zone (below -0.6) is its front
TABLE_H = 0.52
TABLE_Z = -0.6            # before the characters, so a tap finds an icon before a strand
COUNTER = px(75)          # the counter top's depth in the table picture
TRAY_GLARE = (0.09, 0.11)


def tray_icon(name, x, page):
    art = "Tray/Icon_" + name
    w, h = art_size(art)
    shadow_w, shadow_h = art_size("Tray/Shadow")
    # The picture stands on the counter with its bottom a little behind the front edge.
    rest_y = TABLE_TOP - COUNTER * 0.55 + h / 2
    base = "Salon/Table/Page_%d/%s" % (-page, name)
    glare = node("Glare", (TRAY_GLARE[0], TRAY_GLARE[1], -0.01), [sprite("Tray/Sparkle", ORDER_TRAY_GLARE)],
                 active=False, scale=(0, 0, 1))
    return node(name, (x, rest_y, 0), [
        box(w + 0.04, h + 0.12, (0, 0.06)),
        {"type": "C_InstrumentButton", "m_idInstrumet": ids_by_name()[name],
         "mt_tarns": base + "/Picture", "mt_transShadow": base + "/Shadow", "mt_glare": base + "/Picture/Glare"},
    ], children=[
        node("Shadow", (0, -h / 2 + shadow_h * 0.2, 0.01), [sprite("Tray/Shadow", ORDER_TRAY_SHADOW)],
             scale=(1, 1, 1)),
        node("Picture", components=[sprite(art, ORDER_TRAY_ICON)], children=[glare]),
    ])


@functools.lru_cache(maxsize=None)
def ids_by_name():
    return {name: i for i, (name, _) in enumerate(INSTRUMENTS)}


def table(names):
    """The counter along the bottom: seven pages side by side from the screen's left edge (local x 0), the
    tray icons on pages 0 to -3, and the far end of the counter after the last page."""
    page_w, page_h = art_size("Salon/TablePage")
    end_w, _ = art_size("Salon/TableEndRight")
    y = TABLE_TOP - TABLE_H / 2
    pictures = [picture("Counter_%d" % k, "Salon/TablePage", ORDER_TABLE, ((k + 0.5) * PAGE_W, y, 0),
                        drawMode=1, size=vec(PAGE_W + 0.01, TABLE_H)) for k in range(-1, PAGES)]
    pictures.append(picture("CounterEnd", "Salon/TableEndRight", ORDER_TABLE, (PAGES * PAGE_W + end_w / 2, y, 0),
                            drawMode=1, size=vec(end_w, TABLE_H)))
    pages = []
    for k in range(PAGES):
        icon_names = PAGE_ORDER.get(-k, [])
        slots = PAGE_SLOTS.get(len(icon_names), [])
        if len(slots) != len(icon_names):
            sys.exit("game_scene: no slots for %d icons on page %d" % (len(icon_names), -k))
        icons = [tray_icon(n, x, -k) for n, x in zip(icon_names, slots)]
        if -k in DECOR_PAGES:
            icons.append(shelf(-k))
        pages.append(node("Page_%d" % k, (CX + k * PAGE_W, 0, 0), children=icons))
    return node("Table", (0, 0, TABLE_Z), components=[decor_init(names)], children=pictures + pages)


# -------------------------------------------------------------------------------- the working instruments
WORK_Z = -0.8                 # instrument pictures before the table and the hair
WORK_REST = (0, -0.82)        # where a picture waits before the first touch: on the table, in the middle
SHOWER_REST = (0, -1)         # the shower's own resting place, where every release puts it back


def emitter(name, position, rotation, art, rate, speed, size, lifetime, colour="#FFFFFFFF", gravity=0.0,
            angle=15, radius=0.02, max_particles=150, **extra):
    c = {"type": "ParticleSystem", "playOnAwake": True, "looping": True, "duration": 1,
         "emissionEnabled": False, "rateOverTime": rate, "startColor": colour,
         "startSpeed": vec(*speed), "startSize": vec(*size), "startLifetime": vec(*lifetime),
         "startRotation": vec(0, 360), "gravityModifier": gravity, "simulationSpace": 1,
         "shapeAngle": angle, "shapeRadius": radius, "maxParticles": max_particles,
         "sprite": art, "sortingOrder": ORDER_WORK_PARTICLE,
         "colorOverLifetimeEndAlpha": 0, "sizeOverLifetimeEndFactor": 0.5}
    c.update(extra)
    return node(name, position, [c], rotation=rotation)


def trail_parts():
    """The trail trigger and the body on the instrument's own object, which sits at the world origin."""
    return [{"type": "Rigidbody2D", "bodyType": 1},
            {"type": "EdgeCollider2D", "isTrigger": True, "enabled": False, "points": []}]


def rest_picture(name, art, follows=False):
    components = [sprite(art, ORDER_WORK)]
    if follows:
        components.append({"type": "C_InstrumentPicture"})
    return node(name, (WORK_REST[0], WORK_REST[1], WORK_Z), components)


def working(name, colours):
    base = "Instruments/" + name
    art = "Instruments/" + name
    if name == "Shampoo":
        return node(name, components=[{"type": "C_Shampoo"}], children=[rest_picture("Picture", art, True)],
                    active=False)
    if name == "Shower":
        water = emitter("Water", (-0.14, -0.19, 0), 150, "Particles/Water", 70, (1.3, 1.9), (0.035, 0.06),
                        (0.25, 0.4), "#CFEFFFFF", gravity=0.4, angle=14)
        head = {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.16, "offset": vec(-0.22, -0.3)}
        return node(name, (SHOWER_REST[0], SHOWER_REST[1], WORK_Z), [
            sprite(art, ORDER_WORK), {"type": "Rigidbody2D", "bodyType": 1}, head,
            {"type": "C_Shower", "mg_particle": base + "/Water", "mt_trans": base},
        ], children=[water], active=False)
    if name in ("Comb", "Towel"):
        kind = "C_Combo" if name == "Comb" else "C_Towel"
        return node(name, components=trail_parts() + [{"type": kind, "e_dge": base}],
                    children=[rest_picture("Picture", art, True)], active=False)
    if name == "Hairdryer":
        # The stream's up axis is turned to point from the head towards the dryer: the air flies back down it.
        air = emitter("Air", (0, 0, 0), 0, "Particles/Air", 40, (-1.6, -1.1), (0.06, 0.12), (0.35, 0.55),
                      "#FFFFFFCC", angle=10, radius=0.04)
        return node(name, (WORK_REST[0], WORK_REST[1], WORK_Z), [
            sprite(art, ORDER_WORK),
            {"type": "C_Hairdryer", "mt_transParticle": base + "/Air", "mp_particle": base + "/Air"},
        ], children=[air], active=False)
    if name == "Scissors":
        clippings = emitter("Clippings", (WORK_REST[0], WORK_REST[1], WORK_Z), 180, "Particles/Clipping", 30,
                            (0.2, 0.6), (0.05, 0.09), (0.6, 1.0), gravity=0.6, angle=60, radius=0.05)
        return node(name, components=trail_parts() + [
            {"type": "C_Scissors", "e_dge": base, "mp_particle": base + "/Clippings",
             "mt_trans": base + "/Picture", "mt_transParticle": base + "/Clippings"}],
            children=[rest_picture("Picture", art), clippings], active=False)
    if name == "Extension":
        # Only its emitter follows the finger, so the tool's picture rides on the emitter.
        sparkle = emitter("Growth", (WORK_REST[0], WORK_REST[1], -1), 0, "Particles/Sparkle", 35, (0.2, 0.5),
                          (0.05, 0.1), (0.4, 0.7), "#FFF3B0FF", angle=180, radius=0.05)
        sparkle["children"] = [node("Picture", (0, 0, 0), [sprite(art, ORDER_WORK)])]
        return node(name, components=trail_parts() + [
            {"type": "C_HairExtensions", "e_dge": base, "mp_particle": base + "/Growth",
             "mt_transParticle": base + "/Growth"}], children=[sparkle], active=False)
    if name.startswith("Curler"):
        style = ["CurlerDirect", "CurlerSuperWave", "CurlerWave"].index(name)
        picture_node = rest_picture("Picture", art)
        picture_node["children"] = [emitter("Sparkle", (0, 0, 0), 0, "Particles/Sparkle", 30, (0.2, 0.5),
                                            (0.05, 0.1), (0.3, 0.6), angle=180, radius=0.06)]
        return node(name, components=trail_parts() + [
            {"type": "C_Plaice", "e_dge": base, "mp_particle": base + "/Picture/Sparkle",
             "mt_trans": base + "/Picture", "m_idPlase": style}], children=[picture_node], active=False)
    if name.startswith("Spray_"):
        colour = int(name.split("_")[1])
        picture_node = rest_picture("Picture", art)
        # The mist leaves the nozzle at the top of the can; the code tints it with the colour it gives.
        picture_node["children"] = [emitter("Mist", (0, 0.17, 0), 20, "Particles/Foam", 60, (0.5, 0.9),
                                            (0.05, 0.1), (0.3, 0.5), colours[colour], angle=18, radius=0.02)]
        return node(name, components=trail_parts() + [
            {"type": "C_HairColor", "e_dge": base, "mp_particle": base + "/Picture/Mist",
             "mt_trans": base + "/Picture", "m_idColor": colour}], children=[picture_node], active=False)
    sys.exit("game_scene: no working object for %s" % name)


def instruments():
    """The tray controller and one working object per instrument id, at the world origin."""
    colours = hair_colours()
    objects = [working(name, colours) for name, _ in INSTRUMENTS]
    icons = ["Salon/Table/Page_%d/%s" % (-page, name) for name, page in INSTRUMENTS]
    return node("Instruments", components=[
        {"type": "C_InstrumentController", "mg_instrument": ["Instruments/" + n for n, _ in INSTRUMENTS],
         "c_instrumentButton": icons, "mc_bubleController": "Bubles"}], children=objects)


# ------------------------------------------------------------------------------------------- the bubbles
BUBLE_POOL = 60
BUBLE_REST = (0, -3, 2)   # off screen, and behind every strand so a ray finds the strand under a bubble
BUBLE_RADIUS = 0.045


def bubles():
    pool = [node("Buble_%d" % i, tag="Buble", components=[
        sprite("Particles/Buble_0", ORDER_BUBLE),
        {"type": "CircleCollider2D", "isTrigger": True, "radius": BUBLE_RADIUS},
        {"type": "C_Buble"}]) for i in range(BUBLE_POOL)]
    return node("Bubles", BUBLE_REST, [
        {"type": "C_BubleController", "mp_particle": "Salon/Seat/Foam",
         "mt_bubleTransform": ["Bubles/Buble_%d" % i for i in range(BUBLE_POOL)],
         "ms_bubleSpriteRenderer": ["Bubles/Buble_%d" % i for i in range(BUBLE_POOL)],
         "ms_bubleSprite": ["Particles/Buble_%d" % i for i in range(3)]}], children=pool)


def foam():
    """Soft foam rising from the top of the head while bubbles are on it (above the faces)."""
    return emitter("Foam", (0, 1.2, -0.5), 0, "Particles/Foam", 14, (0.05, 0.2), (0.08, 0.16), (0.8, 1.4),
                   "#FFFFFFE6", gravity=-0.05, angle=35, radius=0.25, max_particles=60)


# ------------------------------------------------------------------------------------------------- decor
# Items 0-4 trappings (page -4), 5-9 glasses (page -5), 10-14 hats (page -6), each kind on its own shelf.
DECOR_KINDS = [("Trapping", -4, "Trappings"), ("Glasses", -5, "Glasses"), ("Hat", -6, "Hats")]
DECOR_PAGES = {page: kind for kind, (_, page, _) in enumerate(DECOR_KINDS)}
DECOR_SLOTS = [-1.2, -0.6, 0, 0.6, 1.2]
DECOR_SCALE = 0.85            # on the shelf; a picked item is drawn at its full size
ORDER_DECOR_SHADOW, ORDER_DECOR, ORDER_DECOR_GLARE = 44, 45, 46
ORDER_HEART = 60
ANCHOR_Z = -0.5               # before the hair, so a fitted item is found before a strand


def pivot_of(path):
    with open(os.path.join(ROOT, "assets", "art", path + ".sprite"), encoding="utf-8") as fh:
        return json.load(fh).get("pivot", [0.5, 0.5])


def decor_item(art, kind, page, x):
    w, h = art_size("Decor/" + art)
    sw, sh = art_size("Decor/%s_Shadow" % art)
    px_, py = pivot_of("Decor/" + art)
    bottom = TABLE_TOP - COUNTER * 0.55
    base = "Salon/Table/Page_%d/Shelf/%s" % (-page, art)
    # Local offsets below are in the item's own (shelf-scaled) units.
    return node(art, (x, bottom + py * h * DECOR_SCALE, 0), [
        sprite("Decor/" + art, ORDER_DECOR),
        box(w, h, ((0.5 - px_) * w, (0.5 - py) * h)),
        {"type": "C_Decor", "mt_trans": base, "mt_glare": base + "/Glare", "mg_shadow": base + "/Shadow",
         "m_scale": DECOR_SCALE, "m_idDecor": kind},
    ], children=[
        node("Shadow", (0, -py * h + sh * 0.2, 0.01), [sprite("Decor/%s_Shadow" % art, ORDER_DECOR_SHADOW)]),
        node("Glare", (w * 0.3, (1 - py) * h * 0.8, -0.01), [sprite("Tray/Sparkle", ORDER_DECOR_GLARE)],
             active=False, scale=(0, 0, 1)),
    ], scale=(DECOR_SCALE, DECOR_SCALE, 1))


def shelf(page):
    kind = DECOR_PAGES[page]
    art = DECOR_KINDS[kind][0]
    return node("Shelf", children=[decor_item("%s_%d" % (art, i), kind, page, x)
                                   for i, x in enumerate(DECOR_SLOTS)])


def decor_items():
    return ["Salon/Table/Page_%d/Shelf/%s_%d" % (-page, art, i) for art, page, _ in DECOR_KINDS for i in range(5)]


def decor_anchors(data, pieces):
    """Where the decor sits on a character, under its Head (so it follows the head's moves): hats on the
    crown, glasses on the eyes, trappings as a clip on the crown's right side."""
    hx, hy = pieces["Head"]["position"]
    crown = data.get("crown", {"center": [0, hy + 0.33], "radius": 0.3})
    cx, cy = crown["center"]
    r = crown["radius"]
    ex, ey = pieces["Eyes"]["position"] if "Eyes" in pieces else (0, 0.3)
    return [node("Hats", (cx - hx, cy - hy + r * 0.55, ANCHOR_Z)),
            node("Glasses", (ex, ey, ANCHOR_Z)),
            node("Trappings", (cx - hx + r * 0.85, cy - hy + r * 0.25, ANCHOR_Z), rotation=-20)]


def decor_init(names):
    base = "Salon/Seat/Players/%s/Body/Head/"
    return {"type": "C_DecorInit", "c_decor": decor_items(),
            "mt_trappingsParent": [base % n + "Trappings" for n in names],
            "mt_glassesParent": [base % n + "Glasses" for n in names],
            "mt_hatsParent": [base % n + "Hats" for n in names],
            "mp_heart": "Salon/Seat/Hearts"}


def hearts():
    """Hearts around the head on every fitting (a short cycle, so fittings close together each burst)."""
    return emitter("Hearts", (0, 1.05, -0.6), 0, "Particles/Heart", 0, (0.6, 1.2), (0.08, 0.14), (0.8, 1.2),
                   gravity=0.2, angle=70, radius=0.3, max_particles=40, looping=False, playOnAwake=False,
                   duration=0.3,
                   emissionEnabled=True, bursts=[{"time": 0, "count": 14}], sortingOrder=ORDER_HEART)


# ------------------------------------------------------------------------------------------------- photo
ORDER_PHOTO_WALL, ORDER_BACKDROP = -130, -125
ORDER_PHOTO, ORDER_FRAME, ORDER_CONFETTI, ORDER_FLASH = 649, 650, 660, 670
FRAME_ART_SCALE = 1.7        # the polaroid around a hole of 1.7 units: 1.8 units tall once it settles at 0.75
BACKDROP_SCALE = 2.2         # the card behind the character covers the middle of the screen
PHOTO_Z = -3


def face_y(data):
    """The face anchor's local y: the head's middle, kept low enough that the settled frame stays on screen."""
    pieces = {p["name"]: p for p in data["pieces"]}
    head = pieces["Head"]["position"][1]
    return min(max(SEAT_Y + head + 0.2, -0.05), 0.1) - SEAT_Y


def photo_wall():
    """The soft wall shown behind the photo frame: below the room, so later visits never see it."""
    # The flash's soft white, tinted lilac, over the camera's warm background.
    return node("PhotoWall", (CX, 0, ROOM_Z), [sprite("Photo/Flash", ORDER_PHOTO_WALL, color=[0.93, 0.86, 1, 1])],
                active=False, scale=(1.4, 1.4, 1))


def photo(names):
    hole_y = px(756 / 2 - (54 + 594) / 2) * FRAME_ART_SCALE   # the hole's middle above the frame's middle
    confetti = [emitter("Confetti_%d" % i, (0, 0, 0), 0, "Particles/Confetti_%d" % i, 0, (1.2, 2.6),
                        (0.05, 0.09), (1.2, 1.8), gravity=0.8, angle=180, radius=0.1, max_particles=80,
                        looping=False, playOnAwake=False, emissionEnabled=True, duration=0.3,
                        bursts=[{"time": 0, "count": 26}], sortingOrder=ORDER_CONFETTI,
                        startColorMode=1, startColorMin="#FF8FB8FF", startColorMax="#8FD3FFFF")
                for i in range(3)]
    for c in confetti:
        c["active"] = False
    frame = node("Frame", (0, 0, 0), children=[
        node("Polaroid", components=[sprite("Photo/Frame", ORDER_FRAME)],
             scale=(FRAME_ART_SCALE, FRAME_ART_SCALE, 1)),
        node("Window", (0, hole_y, 0), [{"type": "SpriteMask", "sprite": "Fade/Black"}],
             scale=(FRAME_ART_SCALE / 2, FRAME_ART_SCALE / 2, 1)),
        node("Picture", (0, hole_y, 0), [sprite(None, ORDER_PHOTO, maskInteraction=1)], active=False),
    ], active=False, scale=(0, 0, 1))
    backdrop = node("Backdrop", (0, 0, 2), [sprite("Photo/Backdrop_0", ORDER_BACKDROP)], active=False,
                    scale=(BACKDROP_SCALE, BACKDROP_SCALE, 1))
    flash = node("Flash", (0, 0, -1), [sprite("Photo/Flash", ORDER_FLASH)], active=False, scale=(1.3, 1.3, 1))
    return node("Photo", (0, 0, PHOTO_Z), [
        {"type": "C_Photo",
         "mp_particle": ["Photo/Confetti_%d" % i for i in range(3)],
         "mg_particle": ["Photo/Confetti_%d" % i for i in range(3)],
         "ms_PhotoSpriteRenderer": "Photo/Frame/Picture",
         "ms_fonSpriteRenderer": "Photo/Backdrop",
         "ms_fonSprite": ["Photo/Backdrop_%d" % i for i in range(3)],
         "mg_ramka": "Photo/Frame", "mg_photo": "Photo/Frame/Picture",
         "mg_table": "Salon/Table", "mg_fon": "Photo/Backdrop",
         "mg_fonBG_0": "Salon/PhotoWall", "mg_fonBG_1": "Salon/Room",
         "mg_player": "Salon/Seat",
         "mg_photoLight": "Photo/Flash", "ms_photoLight": "Photo/Flash",
         "mt_targetFace": ["Salon/Seat/Players/%s/Face" % n for n in names],
         # The tilt eases in and overshoots a little before it settles on the drawn angle.
         "mac_curve": [vec(0, 0, 0, 0), vec(0.7, 1.08, 0, 0), vec(1, 1, 0, 0)]},
    ], children=[backdrop, frame, flash] + confetti)


# ------------------------------------------------------------------------------------------------ scene
def scene():
    names = character_names()
    # The camera fits itself to the screen's shape; the fade and the photo wall grow to cover a taller view.
    camera = node("Main Camera", (0, 0, -10), [{"type": "Camera", "backgroundColor": "#FDE7D2"},
                                               {"type": "C_ScreenFit", "mt_cover": ["Fade", "Salon/PhotoWall"]}],
                  tag="MainCamera")
    return {"objects": [camera, game_mananger(names), hair_sprites(), hair_controller(names), saund(), sparkle(),
                        fade(), ui(), menu(names), salon(names), instruments(), bubles(), photo(names)]}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else OUT_FILE
    text = json.dumps(scene(), indent=2, ensure_ascii=False)
    # Short numeric lists on one line keep the file readable.
    text = re.sub(r"\[\s+([-0-9.e,\s]+?)\s+\]", lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "w", encoding="utf-8") as fh:
        fh.write(text + "\n")
    print("game_scene: wrote", os.path.relpath(out, os.getcwd()))


if __name__ == "__main__":
    main()
