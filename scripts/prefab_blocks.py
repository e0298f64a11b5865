"""The building blocks of the window scripts: rectangles, images, texts and objects of the
prefab data, written the way the scene loader reads them."""


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=None):
    """A RectTransform; the upper anchor is the lower one unless given."""
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=0):
    """A RectTransform filling its parent, `inset` in from each edge pair."""
    return rect((0, 0), (-inset, -inset), (0, 0), (1, 1))


def image(color="#ffffffff", sprite="panel", sliced=True, raycast=True):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(t, size=40, color="#1d3557ff", align="Center"):
    return {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": color,
            "raycastTarget": False}


def obj(name, comps, children=(), active=True):
    """An object; only an inactive one says so."""
    o = {"name": name, "components": comps}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o
