#!/usr/bin/env python3
"""Writes the tutorial's ready-made pieces (data/prefabs/tutorial/*.json) for slides to use.

- Blackout: the full-screen spotlight overlay. A scene gives its steps:
    {"prefab": "tutorial/Blackout", "name": "Blackout",
     "fields": {"TutorialBlackout": {"m_Steps": [{"ArrowObject": "...:RectTransform",
                                                   "Target": "...:RectTransform", "SizeX": 0.15}]}}}
- PopUpBig: the captain's big pop-up with its bars, text and "Next" button. A slide shows it
  and binds "AnimationOpen"; "Next" plays "AnimationClose". Its text is the term
  "tutorial_popup_text"; a slide gives another with a "SetTerm" call on
  "PopUpBig/TextArea/Text:LocalizedText". Camera steps: "fields" on TutorialPopUpBig
  (m_BoolMove, m_TargetMove, m_StepsMove).
- Arrow: the pointing arrow; turn the instance ("rotation") and it shows the picture drawn for
  that direction.
- ArrowTutor: the double arrow that rises in turn, for "press here" over a button.
- ArrowNext: the bobbing arrow over a "go on" button.
- ArrowJStick: the joystick hint; a scene links the joystick:
    "fields": {"TutorialArrowJStick": {"m_JStick": "...:JStick_controller"}}
- TapToContinue: a line that goes at the first press anywhere.

Run it again after changing a layout; the output is stable.
"""
import json
import os

import prefab_blocks as blocks
from prefab_blocks import rect

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "prefabs", "tutorial")

INK = "#1d3557ff"
WHITE = "#ffffffff"
GREEN = "#2d6a4fff"
ANGLES = [0, 45, 90, 135, 180, 225, 270, 315]


def stretch():
    return blocks.stretch()


def image(color=WHITE, sprite=None, sliced=False, raycast=False):
    return blocks.image(color, sprite, sliced, raycast)


def text(term, t, size=44, color=INK, align="Center"):
    return [{"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": color,
             "raycastTarget": False}, {"type": "LocalizedText", "term": term}]


def obj(name, comps, children=(), active=True, rotation=None):
    o = blocks.obj(name, comps, children, active)
    if rotation is None:
        return o
    # The turn stands right after the components, where the layouts have always had it.
    return {"name": o.pop("name"), "components": o.pop("components"), "rotation": rotation, **o}


def blackout():
    return obj("Blackout", [stretch(), image("#00000000"),
                            {"type": "TutorialBlackout", "m_Image": "Blackout:Image"}])


def arrow_next(path="ArrowNext", pos=(0, 0)):
    """The arrow at `path` (its links name it from the prefab's root). The effect puts the arrow
    at height 0 of its holder each time it shows: the holder is what a scene places."""
    a = f"{path}/Arrow"
    return obj(path.split("/")[-1], [rect(pos, (110, 140))], [
        obj("Arrow", [rect((0, 0), (110, 140)), image(WHITE, "tutorial/arrow_next"),
                      {"type": "AnimPropertyTutorArrowNext", "m_Time": 0.6, "m_TimeDalay": 0.2, "m_MoveX": 18,
                       "m_ArrowImage": f"{a}:Image", "m_ArrowRectTransform": f"{a}:RectTransform"}]),
    ])


def popup_big():
    p = "PopUpBig"
    next_button = obj("Next", [
        rect((-60, 260), (320, 130), (1, 0), pivot=(1, 0)), image(GREEN, "panel", True, True),
        {"type": "Button", "transition": "None",
         "onClick": [{"target": f"{p}:TutorialPopUpBig", "method": "AnimationClose"}]},
        {"type": "btnTween", "preset": "Default"}], [
        obj("Label", [stretch()] + text("tutorial_next", "Next", 52, WHITE)),
        arrow_next(f"{p}/Next/ArrowNext", (0, 175)),
    ], active=False)
    comp = {"type": "TutorialPopUpBig", "m_TimeDelay": 0.3, "m_TimeShowLine": 0.35, "m_TimeShowCharacter": 0.4,
            "m_TimeShowText": 0.3,
            "m_Character": f"{p}/Character:RectTransform", "m_TextArea": f"{p}/TextArea:RectTransform",
            "m_CanvasGroupText": f"{p}/TextArea:CanvasGroup", "m_LineUp": f"{p}/LineUp:RectTransform",
            "m_LineDown": f"{p}/LineDown:RectTransform", "m_Buttom": f"{p}/Next"}
    return obj(p, [stretch(), comp], [
        # Closed pose: bars above and below the screen, captain off to the left, text shrunk.
        obj("LineUp", [rect((0, 220), (0, 220), (0, 1), (1, 1), (0.5, 1)),
                       image(WHITE, "tutorial/bar_top", True)]),
        obj("LineDown", [rect((0, -220), (0, 220), (0, 0), (1, 0), (0.5, 0)),
                         image(WHITE, "tutorial/bar_bottom", True)]),
        obj("Character", [rect((-300, 200), (420, 600), (0, 0), pivot=(0.5, 0)),
                          image(WHITE, "tutorial/character")]),
        {**obj("TextArea", [rect((110, 790), (760, 380), (0.5, 0), pivot=(0.5, 0)),
                            image("#f1faeeff", "panel", True), {"type": "CanvasGroup", "alpha": 0,
                                                                "blocksRaycasts": False}], [
            obj("Text", [rect((0, 0), (-70, -60), (0, 0), (1, 1))] +
                text("tutorial_popup_text", "Welcome aboard, captain!", 46)),
        ]), "scale": [0, 0, 0]},
        next_button,
    ], active=False)


def arrow():
    sprites = [{"Angle": a, "Sprite": f"tutorial/arrow_{a}"} for a in ANGLES]
    # With "m_IsDelay" the icon starts clear and its fade brings it in after the fade's delay
    # (or at once through "ActivateFade"); real time, as slides stop the game.
    fade = {"type": "TweenAnimation", "animationType": "Fade", "endFloat": 1, "duration": 0.4, "delay": 1.5,
            "autoPlay": True, "realtime": True}
    return obj("Arrow", [rect((0, 0), (200, 200)),
                         {"type": "TutorialArrow", "m_ArrowIcon": "Arrow/Icon:Image", "m_ArrowSprites": sprites,
                          "m_FadeAnimation": "Arrow/Icon:TweenAnimation"}], [
        obj("Icon", [rect((0, 0), (200, 200)), image(WHITE, "tutorial/arrow_0"), fade]),
    ])


def arrow_tutor():
    return obj("ArrowTutor", [rect((0, 0), (160, 240)),
                              {"type": "AnimPropertyArrowTutor", "_timeAnim": 0.8,
                               "_arrowOne": "ArrowTutor/One:Image", "_arrowOneStart": -70, "_arrowOneTo": -10,
                               "_arrowTwo": "ArrowTutor/Two:Image", "_arrowTwoStart": -20, "_arrowTwoTo": 40}], [
        obj("One", [rect((0, -70), (140, 88)), image("#ffffff00", "tutorial/chevron")]),
        obj("Two", [rect((0, -20), (140, 88)), image("#ffffff00", "tutorial/chevron")]),
    ])


def arrow_jstick():
    j = "ArrowJStick"
    return obj(j, [rect((0, 0), (300, 300)), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                   image(WHITE, "tutorial/joystick_hint"),
                   {"type": "TutorialArrowJStick", "m_MessageObject": f"{j}/Message"}], [
        obj("Message", [rect((0, 250), (480, 150)), image("#0d1b2ae6", "panel", True),
                        {"type": "CanvasGroup", "blocksRaycasts": False}], [
            obj("Text", [rect((0, 0), (-40, -20), (0, 0), (1, 1))] +
                text("tutorial_joystick_hint", "Move the joystick to steer the crane", 40, WHITE)),
        ]),
    ])


def tap_to_continue():
    return obj("TapToContinue", [rect((0, 360), (900, 90), (0.5, 0)), {"type": "TutorialWindowsDisabler"}] +
               text("tutorial_tap_to_continue", "Tap anywhere to continue", 42, WHITE))


def write(name, data):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write("Blackout", blackout())
    write("PopUpBig", popup_big())
    write("Arrow", arrow())
    write("ArrowTutor", arrow_tutor())
    write("ArrowNext", arrow_next())
    write("ArrowJStick", arrow_jstick())
    write("TapToContinue", tap_to_continue())
