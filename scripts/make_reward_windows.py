#!/usr/bin/env python3
"""Writes the menu's reward windows (data/prefabs/ui/RewardWindows.json) and the menu's row of
reward buttons (data/prefabs/ui/RewardButtons.json).

The layouts are plain data; this script only saves typing the same button and text blocks
over and over. Edit the tables here and run it again; the output is stable (sorted keys are
not used, so a diff shows the layout change itself).
"""
import json
import os

from prefab_blocks import image, obj, rect, stretch, text

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "prefabs", "ui")

INK = "#1d3557ff"
SOFT = "#457b9dff"
GREEN = "#2d6a4fff"
BLUE = "#2a6f97ff"
RED = "#e63946ff"
GREY = "#6c757dff"
WHITE = "#ffffffff"
PAPER = "#f1faeeff"


def label(t, size=44, color=WHITE):
    return obj("Label", [stretch(), text(t, size, color)])


def button(name, t, pos, size, color=GREEN, onclick=None, extra=(), amin=(0.5, 0.5), children=(),
           size_text=44, active=True):
    b = {"type": "Button", "transition": "None"}
    if onclick:
        b["onClick"] = onclick
    comps = [rect(pos, size, amin), image(color), b, {"type": "btnTween", "preset": "Default"}]
    comps += list(extra)
    kids = [label(t, size_text)] if t is not None else []
    return obj(name, comps, kids + list(children), active)


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def window_anim():
    return {"type": "WindowAnimation", "OpenPosition": [0, 0, 0], "ClosePosition": [0, -1900, 0],
            "Time": 0.25, "typeOpen": "OutBack", "typeClose": "InCubic"}


def close_button(window):
    return button("CloseButton", "X", (60, -60), (90, 90), RED, amin=(0, 1),
                  extra=[{"type": "WindowButton", "WindowName": window, "buttonType": "close"}])


def opener(window):
    # The window's own opener for the prompt queue (a prefab's links stay inside the prefab).
    return obj("Opener", [{"type": "WindowButton", "WindowName": window, "buttonType": "Open"}])


def title(t, y=-30):
    return obj("Title", [rect((0, y), (-60, 100), (0, 1), (1, 1), (0.5, 1)), text(t, 64)])


# ---------------------------------------------------------------- loot boxes

BOX_ROWS = 3
B = "RewardWindows/BoxWindow"
DROP_ICONS = [("SilverIcon", "icon_silver"), ("GoldIcon", "icon_gold"), ("FuelIcon", "icon_fuel"),
              ("ExperienceIcon", "icon_experience"), ("EnergyIcon", "icon_energy"),
              ("FlagIcon", "sprites/flags/river_fleet")]


def box_row(i):
    p = f"{B}/List/Box{i}"
    return obj(f"Box{i}", [
        rect((0, 0), (260, 260)), image(PAPER), {"type": "Button", "transition": "None"},
        {"type": "btnTween", "preset": "Default"},
        {"type": "ListBox_item", "Icon": f"{p}/Icon:Image", "Count": f"{p}/Count:Text",
         "button": f"{p}:Button"}], [
        obj("Icon", [rect((0, 20), (180, 180)), image(WHITE, None, False, False)]),
        obj("Count", [rect((0, 20), (0, 60), (0, 0), (1, 0), (0.5, 0)), text("0", 44)]),
    ])


def reward_item(path):
    icons = [obj(n, [rect((0, 30), (110, 110)), image(WHITE, s, False, False)], active=False)
             for n, s in DROP_ICONS]
    comp = {"type": "RewardList_item", "CountText": f"{path}/Count:Text"}
    for n, _ in DROP_ICONS:
        comp[n] = f"{path}/{n}"
    return obj("RewardItem", [rect((0, 0), (240, 200)), image(PAPER), comp],
               icons + [obj("Count", [rect((0, 10), (0, 60), (0, 0), (1, 0), (0.5, 0)),
                                      text("0", 44)])], active=False)


def box_window():
    op = f"{B}/OpenPanel"
    open_panel = obj("OpenPanel", [
        stretch(), image("#1d3557ff"),
        {"type": "BoxOpenWindow", "m_ParentScript": f"{B}:BoxWindows",
         "m_AdsMultiplierButton": f"{op}/AdsButton:Button",
         "m_ContinueButton": f"{op}/ContinueButton:Button", "m_ClaimText": f"{op}/ClaimText",
         "m_RewardMultiplier": 2}], [
        obj("Title", [rect((0, -40), (-60, 90), (0, 1), (1, 1), (0.5, 1)),
                      text("Your rewards", 60, WHITE)]),
        obj("SpawnPoint", [rect((0, -330), (450, 100), (0.5, 1), (0.5, 1)),
                           {"type": "HorizontalLayoutGroup", "spacing": 10,
                            "childAlignment": "MiddleCenter", "childControlWidth": False,
                            "childControlHeight": False, "childForceExpandWidth": False,
                            "childForceExpandHeight": False}]),
        obj("ListRewards", [rect((0, -100), (900, 640)),
                            {"type": "VerticalLayoutGroup", "spacing": 20,
                             "childAlignment": "UpperCenter", "childControlWidth": False,
                             "childControlHeight": False, "childForceExpandWidth": False,
                             "childForceExpandHeight": False}]),
        button("AdsButton", "x2 for a video", (0, -400), (520, 120), BLUE),
        button("ContinueButton", "Continue", (0, -540), (520, 120), GREEN),
        obj("ClaimText", [rect((0, 40), (-60, 60), (0, 0), (1, 0), (0.5, 0)),
                          text("The rewards are in your bank", 36, WHITE)], active=False),
    ], active=False)
    templates = obj("Templates", [rect((0, 0), (0, 0))], [
        obj("Row", [rect((0, 0), (900, 200)),
                    {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter",
                     "childControlWidth": False, "childControlHeight": False,
                     "childForceExpandWidth": False, "childForceExpandHeight": False}], active=False),
        reward_item(f"{B}/Templates/RewardItem"),
    ], active=False)
    comp = {"type": "BoxWindows", "Boxes": [f"{B}/List/Box{i}:ListBox_item" for i in range(BOX_ROWS)],
            "SpawnPoint": f"{op}/SpawnPoint:RectTransform", "CurrentBoxIcon": f"{B}/Current/Icon:Image",
            "CurrentBoxName": f"{B}/Current/Name:Text",
            "CurrentBoxDescription": f"{B}/Current/Description:Text",
            "OpenOneButton": f"{B}/OpenOneButton:Button", "OpenAllButton": f"{B}/OpenAllButton:Button",
            "OpenBoxWindowObject": op, "RewardListItem": f"{B}/Templates/RewardItem",
            "RowTemplate": f"{B}/Templates/Row", "ListRewards": f"{op}/ListRewards", "Sound": "claim"}
    return obj("BoxWindow", [rect((0, 0), (1000, 1400)), image(WHITE), window_anim(), comp], [
        title("Loot boxes"),
        obj("List", [rect((0, -320), (900, 280), (0.5, 1), (0.5, 1)),
                     {"type": "HorizontalLayoutGroup", "spacing": 30, "childAlignment": "MiddleCenter",
                      "childControlWidth": False, "childControlHeight": False,
                      "childForceExpandWidth": False, "childForceExpandHeight": False}],
            [box_row(i) for i in range(BOX_ROWS)]),
        obj("Current", [rect((0, 60), (900, 520))], [
            obj("Icon", [rect((0, 110), (280, 280)), image(WHITE, None, False, False)]),
            obj("Name", [rect((0, -80), (880, 70)), text("", 52)]),
            obj("Description", [rect((0, -170), (880, 110)), text("", 38, SOFT)]),
        ]),
        button("OpenOneButton", "Open one", (-230, -500), (420, 130), GREEN,
               [call(f"{B}:BoxWindows", "OpenBox")]),
        button("OpenAllButton", "Open all", (230, -500), (420, 130), BLUE,
               [call(f"{B}:BoxWindows", "OpenAllBoxes")]),
        close_button("BoxWindows"),
        templates,
        open_panel,
    ], active=False)


# ---------------------------------------------------------------- daily bonus

D = "RewardWindows/DailyBonus"
# The day table: (type, amount, box position, icon).
DAYS = [("Silver", 300, 0, "icon_silver"), ("Fuel", 100, 0, "icon_fuel"), ("Gold", 10, 0, "icon_gold"),
        ("Box", 1, 0, "sprites/boxes/wooden_crate"), ("Energy", 20, 0, "icon_energy"),
        ("Silver", 1000, 0, "icon_silver"), ("Box", 1, 1, "sprites/boxes/iron_chest")]


def day_card(i, day):
    kind, amount, box, icon = day
    p = f"{D}/Panel/Days/Day{i}"
    return obj(f"Day{i}", [
        rect((0, 0), (200, 250)), image(PAPER),
        {"type": "DailyBonusButton", "Icon": f"{p}/Icon:Image", "Type": kind, "Count": amount, "BoxId": box,
         "CountText": f"{p}/Count:Text", "CurrentDayObjs": [f"{p}/Frame"], "PrevDayObjs": [f"{p}/Taken"]}], [
        obj("Frame", [stretch(-16), image("#f4a261ff")], active=False),
        obj("Back", [stretch(), image(PAPER, raycast=False)]),
        obj("Name", [rect((0, -10), (0, 50), (0, 1), (1, 1), (0.5, 1)), text(f"Day {i + 1}", 36)]),
        obj("Icon", [rect((0, 10), (110, 110)), image(WHITE, icon, False, False)]),
        obj("Count", [rect((0, 10), (0, 50), (0, 0), (1, 0), (0.5, 0)), text(f"+{amount}", 36)]),
        obj("Taken", [stretch(), image("#2d6a4fb3", raycast=False)],
            [obj("Mark", [stretch(), text("OK", 64, WHITE)])], active=False),
    ])


def daily_bonus():
    comp = {"type": "DailyBonus", "panel": f"{D}/Panel", "IconReward": f"{D}/Panel/Today/Icon:Image",
            "CountReward": f"{D}/Panel/Today/Count:Text",
            "Bonuses": [f"{D}/Panel/Days/Day{i}:DailyBonusButton" for i in range(len(DAYS))],
            "GiveButton": f"{D}/Panel/GiveButton:Button", "AutoClaimSeconds": 10}
    close = button("CloseButton", "X", (60, -60), (90, 90), RED, amin=(0, 1),
                   onclick=[call(f"{D}:DailyBonus", "CloseDailyBonusPanel")])
    panel = obj("Panel", [rect((0, 0), (1000, 1240)), image(WHITE)], [
        title("Daily bonus"),
        obj("Today", [rect((0, -250), (600, 200), (0.5, 1), (0.5, 1))], [
            obj("Icon", [rect((-90, 0), (160, 160)), image(WHITE, None, False, False)]),
            obj("Count", [rect((110, 0), (260, 100)), text("", 72, GREEN)]),
        ]),
        obj("Days", [rect((0, -110), (920, 540)),
                     {"type": "GridLayoutGroup", "cellSize": [200, 250], "spacing": [30, 30],
                      "childAlignment": "MiddleCenter"}],
            [day_card(i, d) for i, d in enumerate(DAYS)]),
        button("GiveButton", "Take", (0, -500), (480, 130), GREEN),
        obj("Hint", [rect((0, 20), (-60, 50), (0, 0), (1, 0), (0.5, 0)),
                     text("Come back tomorrow for the next day", 32, SOFT)]),
        close,
    ], active=False)
    energy = {"type": "EnergyPerDay", "Energy": 10, "hours": 24}
    return obj("DailyBonus", [stretch(), comp, energy], [panel])


# ---------------------------------------------------------------- wheel of fortune

W = "RewardWindows/Wheel"
SLOT_ICONS = {"Flag1": "sprites/flags/river_fleet", "Flag2": "sprites/flags/merchant",
              "Flag3": "sprites/flags/river_fleet", "Fuel": "icon_fuel", "Energy": "icon_energy",
              "Gold": "icon_gold"}
# Slot k of the wheel (its place among the wheel's children) for both tables: kind, then
# (chance, reward) of the free table and of the video table. Chances add up to 1.
SLOTS = [("Gold", (0.15, 5), (0.15, 15)), ("Fuel", (0.30, 40), (0.30, 100)),
         ("Flag1", (0.10, 1), (0.10, 1)), ("Energy", (0.25, 10), (0.25, 25)),
         ("Flag2", (0.10, 1), (0.10, 1)), ("Flag3", (0.10, 1), (0.10, 2))]
WHEEL_COLORS = ["#2a6f97", "#f4a261", "#2d6a4f", "#e9c46a", "#457b9d", "#e76f51"]


def wheel_svg(size=512):
    import math
    c = size / 2
    r = c - 12
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">',
             f'<circle cx="{c}" cy="{c}" r="{c - 2}" fill="#1d3557"/>']
    for k, color in enumerate(WHEEL_COLORS):
        a0, a1 = math.radians(90 - 60 * k - 30), math.radians(90 - 60 * k + 30)
        x0, y0 = c + r * math.cos(a0), c - r * math.sin(a0)
        x1, y1 = c + r * math.cos(a1), c - r * math.sin(a1)
        parts.append(f'<path d="M{c},{c} L{x0:.1f},{y0:.1f} A{r},{r} 0 0 0 {x1:.1f},{y1:.1f} Z" fill="{color}" '
                     f'stroke="#1d3557" stroke-width="6"/>')
    parts.append(f'<circle cx="{c}" cy="{c}" r="{size * 0.09:.1f}" fill="#f1faee" stroke="#1d3557" stroke-width="8"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def pointer_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="160" viewBox="0 0 128 160">'
            '<path d="M64,156 L12,20 Q64,-6 116,20 Z" fill="#e63946" stroke="#1d3557" stroke-width="8"/>'
            '</svg>\n')


def wheel_slot(k, kind):
    import math
    ang = 90 - 60 * k
    x, y = 250 * math.cos(math.radians(ang)), 250 * math.sin(math.radians(ang))
    o = obj(f"Slot{k}", [rect((round(x, 1), round(y, 1)), (170, 170))], [
        obj("Icon", [rect((0, 20), (100, 100)), image(WHITE, SLOT_ICONS[kind], False, False)]),
        obj("Reward", [rect((0, -55), (170, 56)), text("", 40, WHITE)]),
    ])
    o["rotation"] = -60 * k  # the slot faces out of the wheel
    return o


def wheel_window():
    container = f"{W}/Disc/Container"
    presets = []
    for t in ("Free", "Ads"):
        slots = []
        for k, (kind, free, video) in enumerate(SLOTS):
            chance, reward = free if t == "Free" else video
            slot = {"SlotType": kind, "DropChance": chance, "Reward": reward,
                    "RewardSlot": f"{container}/Slot{k}:RectTransform"}
            if kind.startswith("Flag"):
                slot["FlagTemplate"] = f"{W}/FlagFly"
            slots.append(slot)
        presets.append({"PresetType": t, "Slots": slots})
    comp = {"type": "WheelOfFortune", "m_Presets": presets, "m_AnimationTime": 4, "m_MinSpinCount": 10,
            "m_WheelContainer": f"{container}:RectTransform",
            "m_FreeRollButton": f"{W}/FreeButton:Button", "m_AdsRollButton": f"{W}/AdsButton:Button",
            "m_TimerText": f"{W}/Timer/Text:Text", "m_TimerContainer": f"{W}/Timer",
            "m_OpenButton": f"{W}/Opener:WindowButton", "m_FlagsButton": f"{W}/FlagsTarget"}
    return obj("Wheel", [rect((0, 0), (1000, 1400)), image(WHITE), window_anim(), comp], [
        title("Wheel of fortune"),
        obj("Disc", [rect((0, 130), (800, 800))], [
            obj("Container", [rect((0, 0), (800, 800)), image(WHITE, "sprites/rewards/wheel", False, False)],
                [wheel_slot(k, kind) for k, (kind, _, _) in enumerate(SLOTS)]),
            obj("Pointer", [rect((0, 380), (96, 120)), image(WHITE, "sprites/rewards/pointer", False, False)]),
        ]),
        button("FreeButton", "Spin for free", (0, -420), (560, 130), GREEN),
        button("AdsButton", "Spin for a video", (0, -420), (560, 130), BLUE),
        obj("Timer", [rect((0, -420), (700, 130))], [
            obj("Caption", [rect((0, 40), (700, 50)), text("Next spin in", 36, SOFT)]),
            obj("Text", [rect((0, -20), (700, 70)), text("", 56)]),
        ], active=False),
        obj("FlagFly", [rect((0, 0), (120, 120)), image(WHITE, "sprites/flags/river_fleet", False, False)],
            active=False),
        close_button("WheelOfFortune"),
        opener("WheelOfFortune"),
        # Where the menu's flags button stands below the window: won flags fly there.
        obj("FlagsTarget", [rect((0, -560), (10, 10))]),
    ], active=False)


# ---------------------------------------------------------------- flag boosters

F = "RewardWindows/Flags"
FLAGS = [("Rope guardian", "The tow rope cannot break this voyage.", "sprites/flags/river_fleet"),
         ("Captain's pennant", "Half as much experience again.", "sprites/flags/merchant"),
         ("Armour flag", "The hull takes half the damage.", "sprites/flags/river_fleet")]


def flag_panel(i, flag):
    name, desc, icon = flag
    p = f"{F}/Panel{i}"
    return obj(f"Panel{i}", [rect((0, 330 - 330 * i), (900, 300)), image(PAPER)], [
        obj("Icon", [rect((-330, 0), (180, 180)), image(WHITE, icon, False, False)]),
        obj("ActivaIcon", [rect((-250, 80), (60, 60)), image(GREEN, raycast=False)],
            [obj("Mark", [stretch(), text("ON", 26, WHITE)])], active=False),
        obj("Name", [rect((60, 90), (560, 60)), text(name, 44, INK, "Left")]),
        obj("Description", [rect((60, 20), (560, 70)), text(desc, 32, SOFT, "Left")]),
        obj("Count", [rect((-100, -80), (300, 60)), text("0", 40, INK, "Left")]),
        button("BuyButton", "Buy  300", (230, -80), (300, 100), "#e9c46aff", size_text=38),
        button("ActivateButton", "Raise", (230, -80), (300, 100), GREEN, size_text=38),
        obj("Activated", [rect((230, -80), (300, 100)), image(GREEN, raycast=False)],
            [obj("Label", [stretch(), text("Flying", 38, WHITE)])], active=False),
    ])


def flags_window():
    panels = [{"Count": f"{F}/Panel{i}/Count:Text", "BuyButton": f"{F}/Panel{i}/BuyButton:Button",
               "ActivateButton": f"{F}/Panel{i}/ActivateButton:Button", "ActivatedObject": f"{F}/Panel{i}/Activated",
               "ActivaIcon": f"{F}/Panel{i}/ActivaIcon"} for i in range(len(FLAGS))]
    comp = {"type": "FlagsWindow", "m_Panels": panels,
            "m_OpenButton": f"{F}/Opener:WindowButton"}
    return obj("Flags", [rect((0, 0), (1000, 1300)), image(WHITE), window_anim(), comp],
               [title("Flag boosters")] + [flag_panel(i, f) for i, f in enumerate(FLAGS)] +
               [close_button("FlagsWindow"), opener("FlagsWindow")], active=False)


# ---------------------------------------------------------------- account pane

A = "RewardWindows/Account"


def account_window():
    comp = {"type": "GPGS_window", "NamePlayerGP": f"{A}/Name:Text", "AvatarGP": f"{A}/Avatar:Image",
            "InputCuponGP": f"{A}/Coupon/Input:InputField", "SaveButtonGP": f"{A}/Coupon/SendButton:Button",
            "ResultText": f"{A}/Coupon/Result:Text", "SoundEffect": "claim"}
    field = obj("Input", [rect((-120, 40), (560, 110)), image(PAPER),
                          {"type": "InputField", "textComponent": f"{A}/Coupon/Input/Text:Text",
                           "placeholder": f"{A}/Coupon/Input/Placeholder:Text", "characterLimit": 24}], [
        obj("Placeholder", [stretch(30), text("Coupon code", 40, GREY, "Left")]),
        obj("Text", [stretch(30), text("", 40, INK, "Left")]),
    ])
    return obj("Account", [rect((0, 0), (1000, 900)), image(WHITE), window_anim(), comp], [
        title("Account"),
        obj("Avatar", [rect((0, 170), (180, 180)), image(PAPER)]),
        obj("Name", [rect((0, 30), (800, 70)), text("Not signed in", 44, SOFT)]),
        obj("Coupon", [rect((0, -220), (900, 320))], [
            obj("Caption", [rect((0, 130), (900, 50)), text("Have a coupon?", 38, INK)]),
            field,
            button("SendButton", "Send", (300, 40), (240, 110), GREEN,
                   [call(f"{A}:GPGS_window", "GoogleCouponSend")]),
            obj("Result", [rect((0, -60), (900, 60)), text("", 38, GREEN)]),
        ]),
        close_button("Account"),
    ], active=False)


# ---------------------------------------------------------------- fuel prompt and low energy

U = "RewardWindows/Fuel"


def fuel_window():
    slider = obj("Slider", [rect((0, 150), (760, 50)),
                            {"type": "Slider", "interactable": False, "fillRect": f"{U}/Slider/Fill Area/Fill",
                             "maxValue": 1.0, "value": 0}], [
        obj("Back", [stretch(), image("#a8dadcff", raycast=False)]),
        obj("Fill Area", [stretch()], [obj("Fill", [stretch(), image("#e76f51ff", raycast=False)])]),
    ])
    gold = button("GoldButton", None, (-220, -60), (380, 150), "#e9c46aff",
                  [call(f"{U}:FuelWindow", "buyGold")], children=[
                      obj("Plus", [rect((0, 30), (360, 60)), text("+100", 46, INK)]),
                      obj("Icon", [rect((-50, -35), (50, 50)), image(WHITE, "icon_gold", False, False)]),
                      obj("Cost", [rect((30, -35), (120, 50)), text("20", 40, INK)])])
    ads = button("AdsButton", None, (220, -60), (380, 150), BLUE, [call(f"{U}:FuelWindow", "Ads")], children=[
        obj("Plus", [rect((0, 30), (360, 60)), text("+50", 46, WHITE)]),
        obj("Caption", [rect((0, -35), (360, 50)), text("Video", 36, WHITE)])])
    comp = {"type": "FuelWindow", "ProgressFuel": f"{U}/Slider:Slider", "FuelText": f"{U}/Amount:Text",
            "CostGoldText": f"{U}/GoldButton/Cost:Text", "plusFuelGoldText": f"{U}/GoldButton/Plus:Text",
            "plusFuelAdsText": f"{U}/AdsButton/Plus:Text", "GoldButton": f"{U}/GoldButton:Button",
            "CostGold": 20, "CountFuelGold": 100, "CountFuelAds": 50, "FuelStantionID": 3}
    return obj("Fuel", [rect((0, 0), (1000, 900)), image(WHITE), window_anim(), comp], [
        title("Fuel"),
        obj("Amount", [rect((0, 230), (760, 60)), text("", 44, INK)]),
        slider, gold, ads,
        button("PortButton", "Go to the fuel port", (0, -280), (620, 120), GREEN,
               [call(f"{U}:FuelWindow", "goFuelStantion")]),
        close_button("FuelWindow"),
    ], active=False)


def energy_lost():
    e = "RewardWindows/EnergyLost"
    panel = obj("Panel", [stretch(), image("#1d355799")], [
        obj("Box", [rect((0, 0), (860, 560)), image(WHITE)], [
            title("Out of energy"),
            obj("Body", [rect((0, 40), (760, 160)),
                         text("Energy runs the voyages. The shop has more.", 40, SOFT)]),
            button("ShopButton", "Shop", (0, -170), (420, 130), GREEN, [call(f"{e}:EnergyLost", "OpenShop")]),
            button("CloseButton", "X", (-60, -60), (90, 90), RED, [call(f"{e}:EnergyLost", "Close")], amin=(1, 1)),
        ])], active=False)
    # The menu's low-energy prompt covers the start of the scene; this one answers a drop
    # while the menu is open.
    comp = {"type": "EnergyLost", "Panel": f"{e}/Panel", "MinEnergy": 30, "isTutorialDone": True,
            "CheckOnStart": False}
    return obj("EnergyLost", [stretch(), comp], [panel])


# ---------------------------------------------------------------- the prefab files

def reward_windows():
    windows = [box_window(), wheel_window(), flags_window(), account_window(), fuel_window(), daily_bonus(),
               energy_lost()]
    return obj("RewardWindows", [stretch()], windows)


MENU_BUTTONS = [("BoxesButton", "Boxes", "BoxWindows", GREEN), ("WheelButton", "Wheel", "WheelOfFortune", BLUE),
                ("FlagsButton", "Flags", "FlagsWindow", BLUE), ("FuelButton", "Fuel", "FuelWindow", BLUE),
                ("AccountButton", "Account", "Account", GREY)]


def reward_buttons():
    n = len(MENU_BUTTONS)
    width, gap = 190, 15
    x0 = -(n - 1) * (width + gap) / 2
    kids = []
    for i, (name, t, window, color) in enumerate(MENU_BUTTONS):
        kids.append(button(name, t, (x0 + i * (width + gap), 0), (width, 120), color, size_text=40,
                           extra=[{"type": "WindowButton", "WindowName": window, "buttonType": "Open"}]))
    # The port station's picture at its current level (station 3, the fuel port).
    pictures = [obj(f"Level{i}", [rect((0, 0), (420, 300)), image(WHITE, f"sprites/stations/fuel_port_{i + 1}", False, False)],
                    active=False) for i in range(3)]
    port = obj("PortPicture", [rect((0, -260), (420, 300)),
                               {"type": "Menu", "id_port": 3,
                                "Port_level": [f"RewardButtons/PortPicture/Level{i}" for i in range(3)]}], pictures)
    return obj("RewardButtons", [rect((0, -450), (1040, 130))], kids + [port])


# The opening picture of each box kind (DM_box::PrefabAnim): the box's icon and the count opened.
BOX_PICTURES = [("wooden_crate", "sprites/boxes/wooden_crate"), ("iron_chest", "sprites/boxes/iron_chest"),
                ("captains_chest", "sprites/boxes/captains_chest")]


def box_picture(name, sprite):
    root = f"{name}_open"
    return obj(root, [rect((0, 0), (240, 240)), {"type": "BoxAnimation", "m_OpenBoxCount": f"{root}/Count:Text"}], [
        obj("Icon", [rect((0, 25), (180, 180)), image(WHITE, sprite, False, False)]),
        obj("Count", [rect((0, -10), (0, 60), (0, 0), (1, 0), (0.5, 0)), text("X1", 48, WHITE)]),
    ])


def write(name, data, root=ROOT):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write("RewardWindows.json", reward_windows())
    write("RewardButtons.json", reward_buttons())
    sprites_dir = os.path.join(ROOT, "..", "..", "sprites")
    index_path = os.path.join(sprites_dir, "sprites.json")
    index = json.load(open(index_path))
    for sid, svg in (("sprites/rewards/wheel", wheel_svg()), ("sprites/rewards/pointer", pointer_svg())):
        rel = sid[len("sprites/"):] + ".svg"
        os.makedirs(os.path.dirname(os.path.join(sprites_dir, rel)), exist_ok=True)
        with open(os.path.join(sprites_dir, rel), "w") as f:
            f.write(svg)
        index["sprites"][sid] = {"file": rel, "pixelsPerUnit": 100}
    with open(index_path, "w") as f:
        json.dump(index, f, indent=2)
        f.write("\n")
    for name, sprite in BOX_PICTURES:
        write(f"{name}_open.json", box_picture(name, sprite), os.path.join(ROOT, "..", "boxes"))


# ---------------------------------------------------------------- the yard's auto-load prompt
# (written into data/scenes/CargoLoad.json by `--yard`: the scene's own objects stay as they are)

def yard_prompt():
    a = "Canvas/AutoLoad"
    gold = button("GoldButton", None, (-200, -150), (340, 130), "#e9c46aff", children=[
        obj("Icon", [rect((-80, 0), (70, 70)), image(WHITE, "icon_gold", False, False)]),
        obj("Price", [rect((40, 0), (180, 80)), text("200", 48, INK)])])
    ads = button("AdsButton", "Video", (200, -150), (340, 130), BLUE)
    prompt = obj("Prompt", [stretch(), image("#1d355799")], [
        obj("Panel", [rect((0, 0), (860, 560)), image(WHITE)], [
            title("Load all at once"),
            obj("Body", [rect((0, 60), (760, 160)),
                         text("The yard puts the whole load on the barge for you.", 40, SOFT)]),
            gold, ads,
            button("CloseButton", "X", (60, -60), (90, 90), RED, amin=(0, 1)),
        ]),
    ], active=False)
    comp = {"type": "AutoLoadWindow", "m_GoldButton": f"{a}/Prompt/Panel/GoldButton:Button",
            "m_AdsButton": f"{a}/Prompt/Panel/AdsButton:Button", "m_OpenButton": "Canvas/InstantLoad:Button",
            "m_CloseButton": f"{a}/Prompt/Panel/CloseButton:Button", "m_Prompt": f"{a}/Prompt",
            "platformSpawner": "BargeSpawner:PlatformSpawner", "m_AdsIcon": "Canvas/InstantLoad/AdsIcon",
            "m_NoAdsIcon": "Canvas/InstantLoad/NoAdsIcon",
            "m_GoldPriceText": f"{a}/Prompt/Panel/GoldButton/Price:Text", "m_GoldAutoLoadPrice": 200}
    return obj("AutoLoad", [stretch(), comp], [prompt])


def patch_yard():
    path = os.path.join(ROOT, "..", "..", "scenes", "CargoLoad.json")
    scene = json.load(open(path))
    objs = scene["objects"]
    canvas = next(o for o in objs if o.get("name") == "Canvas")
    kids = canvas["children"]
    kids[:] = [k for k in kids if k.get("name") != "AutoLoad"]
    kids.append(yard_prompt())
    load = next(k for k in kids if k.get("name") == "InstantLoad")
    for c in load["components"]:
        if c["type"] == "Button":
            c.pop("onClick", None)  # the prompt binds the press
    load["children"] = [k for k in load.get("children", []) if k.get("name") not in ("AdsIcon", "NoAdsIcon")]
    load["children"] += [
        obj("AdsIcon", [rect((-14, -14), (44, 44), (1, 1)), image(BLUE, raycast=False)],
            [obj("Mark", [stretch(), text(">", 30, WHITE)])]),
        obj("NoAdsIcon", [rect((-14, -14), (44, 44), (1, 1)), image(GREEN, raycast=False)],
            [obj("Mark", [stretch(), text("+", 30, WHITE)])], active=False),
    ]
    awake = next(o for o in objs if o.get("name") == "AwakeList")["components"][0]["onAwakeDelayed"]
    step = [{"target": "Canvas/AutoLoad:AutoLoadWindow", "method": "Init"}]
    if step not in awake:
        awake.append(step)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__" and "--yard" in __import__("sys").argv:
    patch_yard()
