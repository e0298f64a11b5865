#!/usr/bin/env python3
"""Writes the captain window and its skill tree ("CapitanGeneral") into the menu's window tree,
data/prefabs/ui/MenuWindows.json, in place of the one there; the rest of the file is kept.

The tree layout (tiers, which skill sits where, the connections between tiers and the
prices of each tier) is designer data kept here, where it reads as a table; the window
tree itself is plain repetition and is generated from it. Run it again after changing a
table: python3 scripts/make_captain_windows.py
"""
import json
import os

from prefab_blocks import image as blocks_image
from prefab_blocks import obj as node
from prefab_blocks import rect, stretch, text

NAME = "CapitanGeneral"
ROOT = f"MenuWindows/{NAME}"  # links are paths from the menu's root
TREE_WIN = f"{ROOT}/Levels/CapitanSkillTree"
MENU_BUTTON = "MenuWindows/General/CaptainsButton"  # the main screen's captain button

# Skill ids of each tier, top to bottom. Tier 0 holds only the base skill every captain has.
TIERS = [
    [0],
    [1, 5, 8],
    [2, 7, 11, 13],
    [3, 6, 9, 10],
    [4, 12, 14, 15, 16],
    [17, 18, 19, 20],
]

# Per tier: experience to learn one of its skills, gold for level 1, gold for level 2.
# The base tier is free: its skill is never bought, so a reset refunds nothing for it.
# The 1000-experience tier is the one whose learn unlocks the captain offer.
PRICES = [
    [0, 0, 0],
    [150, 40, 80],
    [400, 60, 120],
    [700, 90, 170],
    [1000, 130, 240],
    [1600, 180, 320],
]

NODE = 120
ROW_Y = [400, 240, 80, -80, -240, -400]  # tier rows, relative to the tree's centre
SPACING = 190


rt = rect  # every rectangle here gives its size


def image(color, sprite="panel", sliced=True, raycast=True):
    # A picture without a sprite is not sliced.
    return blocks_image(color, sprite, sliced and bool(sprite), raycast)


def label(s, size=44, color="#ffffffff"):
    return node("Label", [stretch(), text(s, size, color)])


def button(name, pos, size, color, caption, on_click=None, extra=None, children=None):
    b = {"type": "Button", "transition": "ColorTint"}
    if on_click:
        b["onClick"] = on_click
    comps = [rt(pos, size), image(color), b, {"type": "btnTween", "preset": "Default"}]
    if extra:
        comps += extra
    kids = [label(caption)] + (children or [])
    return node(name, comps, kids)


def window_button(name, pos, size, color, caption, window, kind, children=None):
    comps = [rt(pos, size), image(color), {"type": "Button", "transition": "None"},
             {"type": "btnTween", "preset": "Default"},
             {"type": "WindowButton", "WindowName": window, "buttonType": kind, "isCloseAll": False}]
    return node(name, comps, [label(caption, 48)] + (children or []))


def marker(name="UpgradeMarker", pos=(0, 0)):
    return node(name, [rt(pos, (54, 54)), image("#2a9d8fff", raycast=False)],
                [node("Plus", [stretch(), text("+", 44, "#ffffffff")])], active=False)


def pips(base, count=3, y=-46):
    out = []
    for i in range(count):
        out.append(node(f"Pip{i}", [rt(((i - (count - 1) / 2) * 26, 0), (18, 18)),
                                   image("#f4a261ff", raycast=False)]))
    return node("ProgressBar", [rt((0, y), (90, 22))], out, active=False)


# ---- the captain window ----

def captain_row():
    p = f"{ROOT}/CapitanTemplate"
    comps = [rt((0, 0), (230, 230)), image("#ffffffff"), {"type": "Button", "transition": "ColorTint"},
             {"type": "CapitanList_item",
              "BuyPanel": f"{p}/BuyPanel", "AvaiblePanel": f"{p}/AvaiblePanel",
              "ActivatedPanel": f"{p}/ActivatedPanel", "SelectedBorder": f"{p}/SelectedBorder",
              "PriceContainer": f"{p}/PriceContainer", "Cost": f"{p}/PriceContainer/Cost:Text",
              "NameContainer": f"{p}/NameContainer", "NameText": f"{p}/NameContainer/NameText:Text",
              "IconCapitan": f"{p}/IconCapitan:Image", "button": f"{p}:Button"},
             {"type": "LayoutElement", "preferredWidth": 230, "preferredHeight": 230}]
    kids = [
        node("SelectedBorder", [stretch(), image("#ffb703ff", raycast=False)], active=False),
        node("Inner", [rt((0, 0), (214, 214)), image("#edf6f9ff", raycast=False)]),
        node("IconCapitan", [rt((0, 20), (150, 150)), image("#ffffffff", None, raycast=False)]),
        node("NameContainer", [rt((0, -88), (214, 44))],
             [node("NameText", [stretch(), text("", 22)])]),
        node("PriceContainer", [rt((0, -88), (214, 44))],
             [node("GoldIcon", [rt((-50, 0), (36, 36)), image("#ffffffff", "icon_gold", False, False)]),
              node("Cost", [rt((20, 0), (120, 44)), text("", 32, "#b8860bff")])], active=False),
        node("BuyPanel", [rt((80, 85), (60, 40)), image("#e63946ff", raycast=False)],
             [node("Caption", [stretch(), text("Buy", 22, "#ffffffff")])], active=False),
        node("AvaiblePanel", [rt((80, 85), (60, 40)), image("#8ecae6ff", raycast=False)], active=False),
        node("ActivatedPanel", [rt((80, 85), (60, 40)), image("#52b788ff", raycast=False)],
             [node("Caption", [stretch(), text("ON", 22, "#ffffffff")])], active=False),
    ]
    return node("CapitanTemplate", comps, kids)


def skill_slot():
    p = f"{ROOT}/SkillTemplate"
    comps = [rt((0, 0), (128, 150)), image("#dde5edff"), {"type": "Button", "transition": "ColorTint"},
             {"type": "SkillList_item", "Icon": f"{p}/Icon:Image", "Selceted": f"{p}/Selected",
              "button": f"{p}:Button", "ProgressBar": f"{p}/ProgressBar",
              "LevelMarkers": [f"{p}/ProgressBar/Pip{i}" for i in range(3)]},
             {"type": "LayoutElement", "preferredWidth": 128, "preferredHeight": 150}]
    kids = [
        node("Selected", [rt((0, 0), (128, 150)), image("#ffb703ff", raycast=False)], active=False),
        node("Inner", [rt((0, 0), (116, 138)), image("#f8f9faff", raycast=False)]),
        node("Icon", [rt((0, 12), (96, 96)), image("#ffffffff", None, raycast=False)]),
        pips(None, y=-56),
    ]
    return node("SkillTemplate", comps, kids)


def captain_window(tree):
    cw = {"type": "CapitanWindow",
          "Name": f"{ROOT}/Name:Text", "PriceUpgrade": f"{ROOT}/Price/Value:Text",
          "SkillName": f"{ROOT}/SkillName:Text", "Description": f"{ROOT}/Description:Text",
          "Experience": f"{ROOT}/Experience/Value:Text", "Icon": f"{ROOT}/Portrait/Icon:Image",
          "SkillList": f"{ROOT}/Skills", "CapitansList": f"{ROOT}/Capitans/List",
          "SkillTemplate": f"{ROOT}/SkillTemplate:SkillList_item",
          "CapitanTemplate": f"{ROOT}/CapitanTemplate:CapitanList_item",
          "BuyButton": f"{ROOT}/BuyButton:Button",
          "UpgradeMarkers": [f"{ROOT}/SkillTreeButton/UpgradeMarker"],
          "SkillTreeScript": f"{TREE_WIN}:SkillTree",
          "SkillsButton": f"{ROOT}/SkillTreeButton:WindowButton",
          "CapitanButtonIcon": f"{MENU_BUTTON}/CapitanIcon:Image",
          "m_CapitanButtonGlow": f"{MENU_BUTTON}/Glow"}
    comps = [rt((0, -110), (0, -220), (0, 0), (1, 1)), image("#f1faeeff"),
             {"type": "WindowAnimation", "OpenPosition": [0, -110, 0], "ClosePosition": [-1100, -110, 0],
              "Time": 0.25, "typeOpen": "OutCubic", "typeClose": "InCubic"}, cw]
    kids = [
        node("Title", [rt((0, -40), (-80, 120), (0, 1), (1, 1), (0.5, 1)), text("Captains", 80)]),
        node("Portrait", [rt((-290, 470), (280, 280)), image("#ffffffff")],
             [node("Icon", [rt((0, 0), (250, 250)), image("#ffffffff", None, raycast=False)])]),
        node("Name", [rt((170, 560), (560, 80)), text("", 54, align="MiddleLeft")]),
        node("Price", [rt((170, 480), (560, 60))],
             [node("GoldIcon", [rt((-250, 0), (50, 50)), image("#ffffffff", "icon_gold", False, False)]),
              node("Value", [rt((-50, 0), (300, 60)), text("", 42, "#b8860bff", "MiddleLeft")])]),
        node("Experience", [rt((170, 410), (560, 60))],
             [node("ExpIcon", [rt((-250, 0), (50, 50)), image("#ffffffff", "icon_experience", False, False)]),
              node("Value", [rt((-50, 0), (300, 60)), text("", 42, "#2a6f97ff", "MiddleLeft")])]),
        button("BuyButton", (170, 330), (300, 90), "#e63946ff", "Buy",
               [{"target": f"{ROOT}:CapitanWindow", "method": "BuyCapitan"}]),
        node("Capitans", [rt((0, 130), (1040, 250)), image("#e9ecefff"), {"type": "RectMask2D"},
                          {"type": "ScrollRect", "content": f"{ROOT}/Capitans/List:RectTransform",
                           "viewport": f"{ROOT}/Capitans:RectTransform", "horizontal": True,
                           "vertical": False, "movementType": "Clamped"}],
             [node("List", [rt((0, 0), (0, 0), (0, 1), (0, 1), (0, 1)),
                            {"type": "HorizontalLayoutGroup", "spacing": 16,
                             "padding": {"left": 12, "right": 12, "top": 10, "bottom": 0},
                             "childAlignment": "UpperLeft", "childControlWidth": False,
                             "childControlHeight": False, "childForceExpandWidth": False,
                             "childForceExpandHeight": False},
                            {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize",
                             "verticalFit": "PreferredSize"},
                            {"type": "LayoutTextDelay", "group": f"{ROOT}/Capitans/List:HorizontalLayoutGroup"}])]),
        node("SkillsCaption", [rt((0, -30), (1000, 60)), text("Skills", 44, "#457b9dff")]),
        node("Skills", [rt((0, -140), (1040, 160)),
                        {"type": "HorizontalLayoutGroup", "spacing": 16,
                         "padding": {"left": 0, "right": 0, "top": 5, "bottom": 0},
                         "childAlignment": "UpperCenter", "childControlWidth": False,
                         "childControlHeight": False, "childForceExpandWidth": False,
                         "childForceExpandHeight": False}]),
        node("SkillName", [rt((0, -270), (1000, 64)), text("", 46)]),
        node("Description", [rt((0, -350), (960, 100)), text("", 34, "#457b9dff")]),
        window_button("SkillTreeButton", (0, -480), (480, 120), "#2a6f97ff", "Skill tree",
                      "CapitanSkillTree", "Open", [marker(pos=(225, 45))]),
        window_button("CloseButton", (0, -700), (420, 120), "#e63946ff", "Close", NAME, "close"),
        captain_row(),
        skill_slot(),
        node("Levels", [stretch(),
                        {"type": "WindowManager", "Windows": [{
                            "WindowObject": f"{TREE_WIN}",
                            "WindowName": "CapitanSkillTree",
                            "onOpen": [{"target": f"{TREE_WIN}:SkillTree", "method": "Init"}],
                            "onClose": [{"target": "MenuWindows/BankPanel:UpPanelBank", "method": "UpdateState"},
                                        {"target": f"{ROOT}:CapitanWindow", "method": "RefrashSkills"}]}]}],
             [tree]),
    ]
    return node(NAME, comps, kids)


# ---- the skill tree ----

def tree_node(tier, i, skill, xs, links):
    name = f"Skill{skill}"
    p = f"{TREE_WIN}/Tree/Tier{tier}/{name}"
    item = {"type": "SkillTree_item", "id_data": skill, "Icon": f"{p}/Icon:Image", "button": f"{p}:Button",
            "WalkedPathColor": "#ffb703ff", "StandartPathColor": "#adb5bdff",
            "AvaiblePathColor": "#52b788ff", "AlphaColorIcon": "#ffffff66",
            "Lock": f"{p}/Lock", "AvaiblePanel": f"{p}/AvaiblePanel", "UnavaiblePanel": f"{p}/UnavaiblePanel",
            "WalkedPanel": f"{p}/WalkedPanel", "ExploredPanel": f"{p}/ExploredPanel",
            "SelectedPanel": f"{p}/SelectedPanel", "ProgressBar": f"{p}/ProgressBar",
            "LevelMarkers": [f"{p}/ProgressBar/Pip{k}" for k in range(3)],
            "m_ArrowUpgradeMarker": f"{p}/UpgradeMarker",
            "ConnectedSkill": [{"EndItem": f"{TREE_WIN}/Tree/Tier{tier + 1}/Skill{e}:SkillTree_item"}
                               for e in links]}
    comps = [rt((xs[i], ROW_Y[tier]), (NODE, NODE)), {"type": "Button", "transition": "None"}, item]
    kids = [
        node("SelectedPanel", [rt((0, 0), (NODE + 30, NODE + 30)), image("#ffb703ff", raycast=False)],
             active=False),
        node("WalkedPanel", [rt((0, 0), (NODE + 14, NODE + 14)), image("#f4a261ff", raycast=False)],
             active=False),
        node("AvaiblePanel", [rt((0, 0), (NODE + 14, NODE + 14)), image("#52b788ff", raycast=False)],
             active=False),
        node("UnavaiblePanel", [rt((0, 0), (NODE + 14, NODE + 14)), image("#ced4daff", raycast=False)],
             active=False),
        node("Bg", [rt((0, 0), (NODE, NODE)), image("#ffffffff")]),
        node("Icon", [rt((0, 6), (96, 96)), image("#ffffffff", None, raycast=False)]),
        node("Lock", [rt((0, 0), (NODE, NODE)), image("#1d355799", raycast=False)],
             [node("Caption", [stretch(), text("locked", 24, "#ffffffff")])], active=False),
        node("ExploredPanel", [rt((46, 46), (24, 24)), image("#52b788ff", raycast=False)], active=False),
        pips(None, y=-48),
        marker(pos=(50, -50)),
    ]
    return node(name, comps, kids)


def links_of(xs, next_xs):
    # Each node leads to the two nearest nodes of the next tier (the base node to all of
    # them), and every node of the next tier is reached from its nearest node of this one.
    if len(xs) == 1:
        return [list(range(len(next_xs)))]
    links = [sorted(sorted(range(len(next_xs)), key=lambda j: (abs(next_xs[j] - x), j))[:2]) for x in xs]
    for j, nx in enumerate(next_xs):
        if not any(j in l for l in links):
            i = min(range(len(xs)), key=lambda k: (abs(xs[k] - nx), k))
            links[i] = sorted(links[i] + [j])
    return links


def xs_of(n):
    return [(k - (n - 1) / 2) * SPACING for k in range(n)]


def skill_tree():
    tiers = []
    all_links = {}
    for t, skills in enumerate(TIERS):
        xs = xs_of(len(skills))
        nodes = []
        per_node = links_of(xs, xs_of(len(TIERS[t + 1]))) if t + 1 < len(TIERS) else [[] for _ in skills]
        for i, s in enumerate(skills):
            links = [TIERS[t + 1][j] for j in per_node[i]]
            all_links[s] = links
            nodes.append(tree_node(t, i, s, xs, links))
        g = {"type": "SkillTree_Group",
             "Items": [f"{TREE_WIN}/Tree/Tier{t}/Skill{s}:SkillTree_item" for s in skills],
             "BGPanel": f"{TREE_WIN}/Tree/Tier{t}/BGPanel", "CurrentPanel": f"{TREE_WIN}/Tree/Tier{t}/CurrentPanel"}
        if t > 0:
            g["PrevGroup"] = f"{TREE_WIN}/Tree/Tier{t - 1}:SkillTree_Group"
        bands = [node("BGPanel", [rt((0, ROW_Y[t]), (1000, 150)), image("#adb5bd55", raycast=False)], active=False),
                 node("CurrentPanel", [rt((0, ROW_Y[t]), (1000, 150)), image("#b7e4c755", raycast=False)],
                      active=False)]
        tiers.append(node(f"Tier{t}", [stretch(), g], bands + nodes))
    # Every node but the base one must be reachable.
    reached = {0}
    for t in range(len(TIERS) - 1):
        for s in TIERS[t]:
            if s in reached:
                reached.update(all_links[s])
    assert reached == {s for tier in TIERS for s in tier}, "a skill no path leads to"

    tree = node("Tree", [rt((0, 160), (1000, 1000))],
                [node("Lines", [stretch()])] + tiers + [node("Markers", [stretch()])])
    st = {"type": "SkillTree",
          "SkillsPrice": [{"Group": f"{TREE_WIN}/Tree/Tier{t}:SkillTree_Group",
                           "Prices": [{"Price": p, "CurrencyType": 1 if k == 0 else 0}
                                      for k, p in enumerate(PRICES[t])]}
                          for t in range(len(TIERS))],
          "LinesParent": f"{TREE_WIN}/Tree/Lines", "MarkersParent": f"{TREE_WIN}/Tree/Markers",
          "LockerTouch": f"{TREE_WIN}/LockerTouch",
          "SkillName": f"{TREE_WIN}/Details/SkillName:Text",
          "SkillDescription": f"{TREE_WIN}/Details/SkillDescription:Text",
          "SkillIcon": f"{TREE_WIN}/Details/SkillIcon:Image",
          "SkillExploredButton": f"{TREE_WIN}/Details/ExploreButton:Button",
          "SkillPayButton": f"{TREE_WIN}/Details/PayButton:Button",
          "ResetButton": f"{TREE_WIN}/Details/ResetButton:Button",
          "ResetButtonText": f"{TREE_WIN}/Details/ResetButton/Label",
          "ResetDescription": f"{TREE_WIN}/Details/ResetDescription",
          "TimerText": f"{TREE_WIN}/Details/ResetButton/Timer:Text",
          "CostExploreSkillText": f"{TREE_WIN}/Details/ExploreButton/Cost:Text",
          "CostSkillText": f"{TREE_WIN}/Details/PayButton/Cost:Text",
          "m_UpgradeContainer": f"{TREE_WIN}/Details/Upgrades",
          "m_UpgradeTexts": [f"{TREE_WIN}/Details/Upgrades/Level{k}:Text" for k in range(3)],
          "m_ResetHoursTimer": 24}

    def cost_button(name, caption, icon, x):
        return node(name, [rt((x, -175), (300, 100)), image("#2a6f97ff"),
                           {"type": "Button", "transition": "ColorTint"},
                           {"type": "btnTween", "preset": "Default"}],
                    [node("Label", [rt((0, 22), (300, 50)), text(caption, 36, "#ffffffff")]),
                     node("CostIcon", [rt((-40, -22), (36, 36)), image("#ffffffff", icon, False, False)]),
                     node("Cost", [rt((30, -22), (140, 44)), text("0", 34, "#ffffffff")])], active=False)

    details = node("Details", [rt((0, -470), (1040, 330))], [
        node("SkillIcon", [rt((-420, 80), (130, 130)), image("#ffffffff", None, raycast=False)]),
        node("SkillName", [rt((80, 120), (820, 60)), text("", 46, align="MiddleLeft")]),
        node("SkillDescription", [rt((80, 45), (820, 90)), text("", 32, "#457b9dff", "MiddleLeft")]),
        node("Upgrades", [rt((0, -70), (1000, 70))],
             [node(f"Level{k}", [rt(((k - 1) * 200, 0), (180, 70)), text("", 42, "#ffffffff")])
              for k in range(3)], active=False),
        cost_button("ExploreButton", "Learn", "icon_experience", 300),
        cost_button("PayButton", "Upgrade", "icon_gold", 300),
        node("ResetDescription", [rt((-200, -70), (560, 60)),
                                  text("Reset the captain to the base skill; the prices come back.", 26,
                                       "#457b9dff")], active=False),
        node("ResetButton", [rt((300, -175), (300, 100)), image("#6d597aff"),
                             {"type": "Button", "transition": "ColorTint"},
                             {"type": "btnTween", "preset": "Default"}],
             [node("Label", [stretch(), text("Reset (video)", 34, "#ffffffff")]),
              node("Timer", [stretch(), text("", 34, "#ffffffff")], active=False)], active=False),
    ])
    locker = node("LockerTouch", [stretch(), image("#00000001", None)], active=False)
    comps = [stretch(), image("#e9f5dbff"),
             {"type": "WindowAnimation", "OpenPosition": [0, 0, 0], "ClosePosition": [0, -2100, 0],
              "Time": 0.25, "typeOpen": "OutCubic", "typeClose": "InCubic"}, st]
    info = node("InfoButton", [rt((430, 770), (90, 90)), image("#457b9dff"),
                               {"type": "Button", "transition": "ColorTint",
                                "onClick": [{"target": f"{TREE_WIN}/InfoButton:InfoButton", "method": "ShowPanel"}]},
                               {"type": "InfoButton", "InfoPanel": f"{TREE_WIN}/InfoBubble", "TimeAnim": 0.2, "isNoChangeParent": True,
                                "Ease": "OutBack"}],
                [node("Label", [stretch(), text("i", 56, "#ffffffff")])])
    bubble = node("InfoBubble", [rt((0, -470), (1000, 300)), {"type": "Canvas", "overrideSorting": True, "sortingOrder": 20},
                                image("#1d3557ff", None, raycast=False)],
                  [node("Text", [rt((0, 0), (820, 260)),
                                 text("Learn one skill in every row with experience: a learned skill opens "
                                      "the skills it is joined to in the next row. Gold raises a learned "
                                      "skill to levels II and III.", 34, "#ffffffff")])], active=False)
    return node("CapitanSkillTree", comps, [
        node("Title", [rt((0, -40), (-80, 120), (0, 1), (1, 1), (0.5, 1)), text("Skill tree", 80)]),
        info,
        bubble,
        tree,
        details,
        window_button("CloseButton", (-330, -730), (300, 100), "#e63946ff", "Close", "CapitanSkillTree", "close"),
        info,
        bubble,  # above the tree it explains
        locker,
    ])


def captain_button_parts(menu):
    # The main screen's captain button shows the current captain's small portrait, and glows
    # while the captain tutorial is still to come. Added once; kept when already there.
    general = next(c for c in menu["children"] if c.get("name") == "General")
    button = next(c for c in general["children"] if c.get("name") == "CaptainsButton")
    kids = button.setdefault("children", [])
    names = {k.get("name") for k in kids}
    if "Glow" not in names:
        kids.insert(0, node("Glow", [rt((0, 0), (0, 0), (0, 0), (1, 1)), image("#ffb70380", raycast=False)],
                            active=False))
    if "CapitanIcon" not in names:
        kids.insert(1, node("CapitanIcon", [rt((-215, 0), (100, 100)),
                                            dict(image("#ffffffff", "sprites/captains/ivan_mini", False, False))]))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "data", "prefabs", "ui", "MenuWindows.json")
    with open(path, encoding="utf-8") as f:
        menu = json.load(f)
    spot = [i for i, c in enumerate(menu["children"]) if c.get("name") == NAME]
    if len(spot) != 1:
        raise SystemExit(f"MenuWindows.json must hold exactly one {NAME}")
    menu["children"][spot[0]] = captain_window(skill_tree())
    captain_button_parts(menu)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(menu, indent=1, ensure_ascii=False) + "\n")
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
