/*
 * Shows a value by colouring a row of image segments, and can blink the last filled one. Awake
 * lays the row out, records its colours if asked, then paints CurrentValue. setProgress turns the
 * value into progressId and repaints the segments; the Blink coroutine reads the same index to
 * choose which image to fade. setBlink starts and stops that coroutine with its tween, and
 * setProgress calls it to end a blink once the index leaves the segment where the blink began.
 */
#include "voyage/ProgressBar.h"

#include "core/Utils.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rivertow {

using namespace engine;

void ProgressBar::Reflect(FieldVisitor& v) {
    v.field("parts", parts)
        .field("ParentParts", ParentParts)
        .field("Value", Value)
        .field("Normal", Normal)
        .field("Fill", Fill)
        .field("Half", Half)
        .field("postFix", postFix)
        .field("DistanceParts", DistanceParts)
        .field("CountPart", CountPart)
        .field("BlinkInterval", BlinkInterval)
        .field("isVertical", isVertical)
        .field("isColorSave", isColorSave)
        .field("isDontReplaceParts", isDontReplaceParts)
        .field("CurrentValue", CurrentValue)
        .field("Colors", Colors);
}

void ProgressBar::Awake() {
    if (!isDontReplaceParts) PlaceParts();
    // Recorded after the layout, so that Colors has one entry for each segment now in parts.
    if (isColorSave) rememberColors();
    setProgress(CurrentValue, 0);
}

void ProgressBar::OnDisable() {
    // Routines stop with the component; the fade must not be left half way.
    if (whileRun) setBlink(false);
}

// Maps 0..1 onto -1..n. With n = 8, 0 gives -1, 0.5 gives 3.5 and so 3, and 1 gives 8, one past
// the last index, which is why users of the index check its range. The cast cuts toward zero, so a
// small value such as 0.05 (-0.55) already lights segment 0.
int ProgressBar::SegmentIndex(float v, int n) {
    return static_cast<int>(Utils::remap(0, 1, -1, static_cast<float>(n), v));
}

Color ProgressBar::segmentColor(int i) const {
    if (isColorSave && i >= 0 && i < static_cast<int>(Colors.size()))
        return Colors[static_cast<std::size_t>(i)];
    return Fill;
}

void ProgressBar::setProgress(float v, float h) {
    // Stored even when there is nothing to paint yet; Awake paints from it.
    CurrentValue = v;
    if (parts.empty() || (isColorSave && Colors.empty())) return;
    const int n = static_cast<int>(parts.size());
    progressId = SegmentIndex(v, n);
    const int halfId = SegmentIndex(h, n);
    // The blink ends before the repaint, so the loop below overwrites the half-faded alpha instead
    // of the tween overwriting the loop.
    if (blinkPartId != progressId) setBlink(false);
    for (int i = 0; i < n; ++i) {
        Image* img = parts[static_cast<std::size_t>(i)].get();
        if (!img) continue;
        // With 8 segments, v = 0.5 and h = 0.75 give indices 3 and 5: segments 0 to 3 are filled,
        // 4 and 5 take Half, 6 and 7 Normal. An h of 0 gives -1, so no segment takes Half.
        if (i <= progressId)
            img->set_color(segmentColor(i));
        else
            img->set_color(i <= halfId ? Half : Normal);
    }
}

void ProgressBar::restoreBlinkSegment() {
    if (!isColorSave || blinkPartId < 0 || blinkPartId >= static_cast<int>(parts.size())) return;
    if (Image* img = parts[static_cast<std::size_t>(blinkPartId)].get())
        img->set_color(segmentColor(blinkPartId));
}

void ProgressBar::setBlink(bool en) {
    if (!en) {
        if (BlinkCorutine) StopCoroutine(BlinkCorutine);
        BlinkCorutine = {};
        Anim.Kill();
        whileRun = false;
        return;
    }
    // The routine needs an active object. A request made while the bar is hidden is dropped, not
    // kept for later.
    if (!gameObject()->activeInHierarchy()) return;
    if (BlinkCorutine) StopCoroutine(BlinkCorutine);
    BlinkCorutine = {};
    Anim.Kill();
    restoreBlinkSegment();
    BlinkCorutine = StartCoroutine(Blink());
}

Routine ProgressBar::Blink() {
    whileRun = true;
    // Remembered so that setProgress can tell when the filled end has moved off the blinking
    // segment.
    blinkPartId = progressId;
    while (whileRun) {
        Image* img = (progressId >= 0 && progressId < static_cast<int>(parts.size()))
                         ? parts[static_cast<std::size_t>(progressId)].get()
                         : nullptr;
        // With the default colours the alpha runs to 0.6, then 0.3, and back, each leg lasting
        // 0.25 seconds.
        if (img) Anim = DOFade(img, Half.a, BlinkInterval);
        co_await WaitForSeconds(BlinkInterval);
        if (!whileRun) break;
        // The image pointer was taken before the wait, and ResetParts may have destroyed the
        // segment meanwhile.
        if (img && IsAlive(img)) Anim = DOFade(img, Normal.a, BlinkInterval);
        co_await WaitForSeconds(BlinkInterval);
    }
    Anim.Kill();
    restoreBlinkSegment();
}

void ProgressBar::setValuePrefix(float v) {
    Text* t = Value.get();
    if (!t) return;
    std::string s = FormatNumber(v);
    if (!postFix.empty()) s += " " + postFix;
    t->set_text(s);
}

void ProgressBar::rememberColors() {
    Colors.clear();
    for (auto& p : parts) Colors.push_back(p ? p->color() : Fill);
}

void ProgressBar::ResetParts() {
    // Starts at 1: segment 0 is the template for the copies and must survive.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (Image* img = parts[i].get()) {
            Object::Destroy(img->gameObject());
            isDestroyed = true;
        }
    }
    if (parts.size() > 1) parts.resize(1);
}

void ProgressBar::PlaceParts() {
    if (parts.empty() || !parts[0]) {
        Log::Warning("ProgressBar: нет рефа для клонирования");
        return;
    }
    // The colours are read before ResetParts destroys the images that hold them.
    if (isColorSave) rememberColors();
    ResetParts();
    Image* first = parts[0].get();
    RectTransform* frt = RectTransform::Of(first->gameObject());
    const Vector2 base = frt->anchoredPosition();
    const Vector2 size = frt->rect().size();
    // Steps are counted from the template: with a width of 20 and a gap of 5, segment 3 stands 75
    // to the right of it.
    auto place = [&](RectTransform* rt, int k) {
        Vector2 p = base;
        if (isVertical)
            p.y = base.y + static_cast<float>(k) * (size.y + DistanceParts);
        else
            p.x = base.x + static_cast<float>(k) * (size.x + DistanceParts);
        rt->set_anchoredPosition(p);
    };
    if (isDestroyed) {
        Transform* parent = ParentParts ? ParentParts.get() : first->transform()->parent();
        for (int k = 1; k < CountPart; ++k) {
            GameObject* copy = Engine::Get().Instantiate(first->gameObject(), parent);
            if (!copy) break;
            copy->set_name(first->gameObject()->name() + " (" + std::to_string(k) + ")");
            Image* img = copy->GetComponent<Image>();
            place(RectTransform::Of(copy), k);
            parts.emplace_back(img);
        }
    } else {
        // Nothing was destroyed: the segments present are laid out again from the first.
        for (std::size_t k = 1; k < parts.size(); ++k)
            if (parts[k]) place(RectTransform::Of(parts[k]->gameObject()), static_cast<int>(k));
    }
}

// Divides the bar's length, less the gaps, among CountPart segments: 235 long with 8 segments and
// gaps of 5 gives (235 - 35) / 8 = 25. Sizing comes before PlaceParts, which spaces the row by the
// first segment's size.
void ProgressBar::AutoResize() {
    if (isDontReplaceParts || parts.empty() || CountPart <= 0) return;
    RectTransform* own = RectTransform::Find(gameObject());
    if (!own) return;
    const Rect r = own->rect();
    const float length = isVertical ? r.height : r.width;
    const float each =
        (length - DistanceParts * static_cast<float>(CountPart - 1)) / static_cast<float>(CountPart);
    for (auto& p : parts) {
        if (!p) continue;
        RectTransform* rt = RectTransform::Of(p->gameObject());
        rt->SetSizeWithCurrentAnchors(
            isVertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal, each);
    }
    PlaceParts();
}

REGISTER_COMPONENT(ProgressBar) {
    // The cast picks the one-argument overload, which passes a half value of 0.
    t.method("setProgress", static_cast<void (ProgressBar::*)(float)>(&ProgressBar::setProgress))
        .method("setBlink", &ProgressBar::setBlink)
        .method("setValuePrefix", &ProgressBar::setValuePrefix)
        .method("AutoResize", &ProgressBar::AutoResize)
        .method("PlaceParts", &ProgressBar::PlaceParts);
}

}  // namespace rivertow
