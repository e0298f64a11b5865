#!/usr/bin/env python3
"""Writes data/prefabs/ui/Garage.json: the garage window of the menu.

The garage shows the same ship list, stat bars and rope/skin/rename shops as the workshop and
the same barge rows as the map's barge window, so it is assembled from those two sources
(re-rooted under "Garage") rather than drawn a second time by hand. Run it again after either
source changes:  python3 scripts/make_garage_window.py
"""
import copy
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
WORKSHOP = os.path.join(ROOT, "data/prefabs/ui/Workshop.json")
MAP = os.path.join(ROOT, "data/scenes/Map.json")
OUT = os.path.join(ROOT, "data/prefabs/ui/Garage.json")


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def child(obj, name):
    for c in obj.get("children", []):
        if c.get("name") == name:
            return c
    sys.exit(f"make_garage_window: no child {name!r} in {obj.get('name')!r}")


def find(obj, name):
    if obj.get("name") == name:
        return obj
    for c in obj.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def rect(x, y, w, h):
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def text(name, x, y, w, h, value, size, color, term=None):
    comps = [rect(x, y, w, h), {"type": "Text", "text": value, "fontSize": size, "alignment": "Center",
                                "color": color, "raycastTarget": False}]
    if term:
        comps.append({"type": "LocalizedText", "term": term})
    return {"name": name, "components": comps}


def button(name, x, y, w, h, label, term, on_click, color="#457b9dff"):
    return {"name": name,
            "components": [rect(x, y, w, h),
                           {"type": "Image", "color": color, "sprite": "panel", "imageType": "Sliced"},
                           {"type": "Button", "transition": "ColorTint", "onClick": on_click},
                           {"type": "btnTween", "preset": "Default"}],
            "children": [{"name": "Label",
                          "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                          "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                                         {"type": "Text", "text": label, "fontSize": 36, "alignment": "Center",
                                          "color": "#ffffffff", "raycastTarget": False},
                                         {"type": "LocalizedText", "term": term}]}]}


def container(name, children):
    return {"name": name,
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}],
            "children": children}


def bar_from(template, name, y, caption):
    """A copy of one workshop stat bar, renamed (its inner paths follow later)."""
    b = copy.deepcopy(template)
    s = json.dumps(b).replace(f"Workshop/Stats/{template['name']}/", f"Workshop/Stats/{name}/")
    b = json.loads(s)
    b["name"] = name
    for c in b["components"]:
        if c["type"] == "RectTransform":
            c["anchoredPosition"] = [120, y]
    for c in b.get("children", []):
        if c.get("name") == "Caption":
            for comp in c["components"]:
                if comp["type"] == "Text":
                    comp["text"] = caption
    return b


def retarget(node):
    """Workshop listeners inside the copied panels redraw the garage's ship instead."""
    if isinstance(node, dict):
        if node.get("target") == "Garage:WorkShopWindow":
            node["target"] = "Garage:GarageWindow"
            node["method"] = "RefrashShip"
        for v in node.values():
            retarget(v)
    elif isinstance(node, list):
        for v in node:
            retarget(v)


def main():
    ws = load(WORKSHOP)
    mp = load(MAP)
    barges_src = None
    for r in mp["objects"]:
        barges_src = find(r, "Platforms")
        if barges_src:
            break
    if not barges_src:
        sys.exit("make_garage_window: the map has no barge window")

    stats = copy.deepcopy(child(ws, "Stats"))
    speed_bar = child(stats, "Speed")
    for c in stats["components"]:
        if c["type"] == "RectTransform":
            c["anchoredPosition"] = [0, 160]

    ship_view = copy.deepcopy(child(ws, "Preview"))
    ship_view["name"] = "ShipView"
    for c in ship_view["components"]:
        if c["type"] == "RectTransform":
            c["anchoredPosition"] = [0, 520]
    barge_view = copy.deepcopy(ship_view)
    barge_view["name"] = "BargeView"
    barge_view["active"] = False

    def moved(name, y, x=None):
        o = copy.deepcopy(child(ws, name))
        for c in o["components"]:
            if c["type"] == "RectTransform":
                c["anchoredPosition"][1] = y
                if x is not None:
                    c["anchoredPosition"][0] = x
        return o

    prop_ship = container("PropertyShip", [
        moved("ShipName", 380), moved("DescShip", 335), stats,
        moved("RopesButton", 590, -400), moved("SkinsButton", 510, -400), moved("RenameButton", 430, -400)])

    stab_stats = {"name": "Stats",
                  "components": [rect(0, 160, 1000, 260)],
                  "children": [bar_from(speed_bar, "Weight", 60, "Weight"),
                               bar_from(speed_bar, "Stability", 0, "Stability")]}
    prop_barge = container("PropertyPlatform", [
        text("PlatformName", 0, 380, 900, 60, "Barge", 48, "#1d3557ff"),
        text("DescPlatform", 0, 335, 1000, 40, "", 26, "#6c757dff"),
        stab_stats])
    prop_barge["active"] = False

    barges = {"name": "Barges", "active": False,
              "components": [rect(0, -320, 1040, 760),
                             {"type": "Image", "color": "#e9ecefff", "sprite": "panel", "imageType": "Sliced"}],
              "children": []}
    for c in barges_src["components"]:
        if c["type"] == "Platform_selector":
            sel = copy.deepcopy(c)
            sel.pop("OpenRepairButton", None)  # the garage has no repair gate on its barge list
            barges["components"].append(sel)
    for name in ("List", "Offer", "Templates", "BuyButton"):
        barges["children"].append(copy.deepcopy(child(barges_src, name)))
    # Every barge is listed here, more than the panel holds: the rows scroll.
    rows = barges["children"][0]
    rows["components"][0] = {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                             "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "pivot": [0.5, 1]}
    for c in rows["components"]:
        if c["type"] == "VerticalLayoutGroup":
            c["padding"] = {"left": 0, "right": 0, "top": 20, "bottom": 20}
    rows["components"].append({"type": "ContentSizeFitter", "verticalFit": "PreferredSize"})
    barges["components"][2:2] = [{"type": "RectMask2D"},
                                 {"type": "ScrollRect", "content": "MapWindows/Platforms/List:RectTransform",
                                  "viewport": "MapWindows/Platforms:RectTransform", "horizontal": False,
                                  "vertical": True, "movementType": "Clamped"}]

    ships = moved("Ships", -410)
    lock = moved("PrewLockPanel", -80)

    root_components = []
    for c in ws["components"]:
        if c["type"] in ("RectTransform", "Image", "WindowAnimation", "UpgradeMenu"):
            root_components.append(copy.deepcopy(c))
    root_components.insert(3, {
        "type": "GarageWindow",
        "SelectShip": "Workshop/Ships:SelectShip",
        "SelectPlatform": "MapWindows/Platforms:Platform_selector",
        "SpawnShipParent": "Workshop/ShipView",
        "spawnPlatformParent": "Workshop/BargeView",
        "ShipPreview": "Workshop/ShipView:Image",
        "PlatformPreview": "Workshop/BargeView:Image",
        "PropertyShip": "Workshop/PropertyShip",
        "PropertyPlatform": "Workshop/PropertyPlatform",
        "Speed": "Workshop/Stats/Speed:ProgressBarSliders",
        "Reliability": "Workshop/Stats/Reliability:ProgressBarSliders",
        "Force": "Workshop/Stats/Force:ProgressBarSliders",
        "Stability": "Workshop/Stats/Stability:ProgressBarSliders",
        "RopeF": "Workshop/Stats/Winch:ProgressBarSliders",
        "platformWeight": "Workshop/PropertyPlatform/Stats/Weight:ProgressBarSliders",
        "platformStability": "Workshop/PropertyPlatform/Stats/Stability:ProgressBarSliders",
        "DescShip": "Workshop/DescShip:Text",
        "ShipName": "Workshop/ShipName:Text",
        "PlatformName": "Workshop/PropertyPlatform/PlatformName:Text",
        "DescPlatform": "Workshop/PropertyPlatform/DescPlatform:Text"})
    root_components.append({"type": "ButtonToggle",
                            "States": ["Garage/ShipsTab:ToggleState", "Garage/BargesTab:ToggleState"],
                            "presetSound": "Default"})

    title = copy.deepcopy(child(ws, "Title"))
    for c in title["components"]:
        if c["type"] == "Text":
            c["text"] = "Garage"
    title["components"].append({"type": "LocalizedText", "term": "menu_garage"})

    close = copy.deepcopy(child(ws, "CloseButton"))
    for c in close["components"]:
        if c["type"] == "WindowButton":
            c["WindowName"] = "Garage"

    # The two tabs are one tab group: a click selects its tab through the group, and the
    # selected tab cannot be pressed again (the window's opening selects the ship tab).
    tabs = [button("ShipsTab", -300, 680, 400, 80, "Ships", "garage_ships", []),
            button("BargesTab", 140, 680, 400, 80, "Barges", "garage_barges", [])]
    for i, (tab, show) in enumerate(zip(tabs, ("ShowShips", "ShowPlatforms"))):
        # The selected tab is the one not pressable: a darker shade with its label readable (the
        # animated button's greyed-out look is for buttons that cannot be used), and the group
        # plays the click.
        tab["components"] = [c for c in tab["components"] if c["type"] != "btnTween"]
        for c in tab["components"]:
            if c["type"] == "Button":
                c["colors"] = {"disabledColor": "#999999ff"}
        tab["components"].append({"type": "ToggleState", "id": i, "button": f"Garage/{tab['name']}:Button",
                                  "onSelect": [{"target": "Workshop:GarageWindow", "method": show}]})

    garage = {"name": "Garage", "components": root_components,
              "children": [title] + tabs + [ship_view, barge_view, prop_ship, prop_barge, ships,
                                            copy.deepcopy(child(ws, "RowTemplate")), lock, barges, close,
                                            copy.deepcopy(child(ws, "RepairPanel")),
                                            copy.deepcopy(child(ws, "RopePanel")),
                                            copy.deepcopy(child(ws, "SkinPanel")),
                                            copy.deepcopy(child(ws, "NamePanel"))]}

    s = json.dumps(garage)
    # Objects moved into a tab's property panel keep their references.
    for name in ("ShipName", "DescShip", "Stats", "RopesButton", "SkinsButton", "RenameButton"):
        s = s.replace(f'"Workshop/{name}', f'"Workshop/PropertyShip/{name}')
    s = s.replace('"Workshop/PropertyPlatform/Stats/', '"Garage/PropertyPlatform/Stats/')
    s = s.replace('"Workshop/PropertyShip/Stats/Weight', '"Garage/PropertyPlatform/Stats/Weight')
    s = s.replace('"MapWindows/Platforms', '"Workshop/Barges')
    s = s.replace('"Workshop/', '"Garage/').replace('"Workshop:', '"Garage:')
    garage = json.loads(s)
    retarget(garage)
    # The barge bars were copied from the ship tab's stat bars: re-root their inner paths.
    for bar in child(child(garage, "PropertyPlatform"), "Stats")["children"]:
        b = json.dumps(bar).replace("Garage/PropertyShip/Stats/", "Garage/PropertyPlatform/Stats/")
        bar.clear()
        bar.update(json.loads(b))

    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(garage, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
