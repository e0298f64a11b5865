/*
 * Ties a map station to its record and keeps picture, canvas and badges in step with it. Init has
 * to come first, since it finds the record without which setBuild and UpdateBadges return at once.
 * After that, level changes reach setBuild through onLevelChange, a coroutine drives UpdateBadges,
 * and taps go through the stored click_. UpdateBadges also writes the rent flags back to the
 * record, except for a port.
 */
#include "map/Map_stantion.h"

#include <algorithm>

#include "core/DataManager.h"
#include "map/MapStantionProgressBar.h"
#include "map/Map_river.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace rivertow {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void Map_stantion::Reflect(engine::FieldVisitor& v) {
    v.field("id_data", id_data)
        .field("Levels", Levels)
        .field("thisCanvas", thisCanvas)
        .field("m_ProgressBar", m_ProgressBar)
        .field("progressBarOffset", progressBarOffset)
        .field("NoticeOffset", NoticeOffset)
        .field("spriteRenderer", spriteRenderer)
        .field("button", button)
        .field("RentWait", RentWait)
        .field("RentComplite", RentComplite)
        .field("NoticeCraft", NoticeCraft)
        .field("m_QuestionMark", m_QuestionMark)
        .field("isPort", isPort)
        .field("NameText", NameText)
        .field("NamePlate", NamePlate)
        .field("NamePlatePadding", NamePlatePadding);
}

void Map_stantion::setCircle(bool active) {
    // The flag is recorded even for a station without a circle renderer.
    circleActive = active;
    if (spriteRenderer) spriteRenderer->gameObject()->SetActive(active);
}

// Run this once per station. Only the level subscription is guarded against repetition; the
// picture trimming, the button listener and the badge coroutine would be applied again. Trimming
// drops the first two entries, so 5 pictures become 3, and it must precede setBuild, which indexes
// what remains.
void Map_stantion::Init(DataManager* D, std::function<void(Map_stantion*)> Click) {
    data_ = D;
    if (!D) return;
    // 1. The record; without one the station stays inert.
    dm_stantion = D->getStantion(id_data);
    if (!dm_stantion) {
        engine::Log::Errorf("Map_stantion {}: no station record with id {}", gameObject()->name(), id_data);
        return;
    }
    // 2. Region; the circle hidden and kept beside the station rather than inside it.
    region = dm_stantion->region_type;
    setCircle(false);
    // Once moved, the circle is no longer hidden along with the station object and has to be
    // switched through setCircle.
    if (spriteRenderer && transform()->parent())
        spriteRenderer->transform()->SetParent(transform()->parent(), true);
    // 3. Badges.
    if (RentWait) RentWait->SetActive(dm_stantion->isRent);
    if (RentComplite) RentComplite->SetActive(dm_stantion->isRentComplited);
    Show(NoticeCraft, false);
    ShowName(dm_stantion->getName());
    // 4. Stations with a long list of pictures keep only their own levels.
    if (thisCanvas && id_data != 3 && id_data != 16 && Levels.size() > 3)
        Levels.erase(Levels.begin(), Levels.begin() + 2);
    // 5. Picture, and again at every level change.
    setBuild();
    if (!listening_) {
        listening_ = true;
        dm_stantion->onLevelChange.Add(this, &Map_stantion::setBuild);
    }
    // 6. Taps.
    click_ = std::move(Click);
    if (button) {
        // The listener holds a Ref and reads click_ at the moment of the tap, so it does nothing
        // once the station is gone or when no callback was given.
        engine::Ref<Map_stantion> self(this);
        button->onClick.AddListener([self] {
            if (self && self->click_) self->click_(self.get());
        });
    }
    // 7. Badge timer.
    StartCoroutine(badgeTimer());
    // 8. The tutorial keeps the map bare.
    if (thisCanvas && D->Tutorial.isTutorial()) thisCanvas->gameObject()->SetActive(false);
}

void Map_stantion::ShowName(const std::string& name) {
    if (!NameText) return;
    NameText->set_text(name);
    if (!NamePlate) return;
    NamePlate->gameObject()->SetActive(!name.empty());
    // Measured after set_text, at the text's own width, so a name that wraps yields a taller
    // plate.
    const engine::Vector2 size = NameText->GetPreferredValues(NameText->rectTransform()->rect().width);
    // A 120 by 30 name with the default padding of 10 and 4 gives a plate of 140 by 38. Raising it
    // by 4 then leaves 4 above and 4 below the text, as both hang from their top edge.
    NamePlate->set_sizeDelta({size.x + 2 * NamePlatePadding.x, size.y + 2 * NamePlatePadding.y});
    NamePlate->set_anchoredPosition(NameText->rectTransform()->anchoredPosition() +
                                    engine::Vector2{0, NamePlatePadding.y});
}

void Map_stantion::setBuild() {
    if (!dm_stantion) return;
    // A non-empty `levels` list is indexed directly with this value below, so beyond the negative
    // case it has to be a valid index there.
    currentLevel = dm_stantion->GetConvertedCurLevel();
    if (currentLevel < 0) {
        engine::Log::Errorf("Stantion: {} уровень {} не доступен. Ошибка?", dm_stantion->NameUI,
                            currentLevel);
        return;
    }
    // A level that names its own picture is drawn on the last level object when the station has
    // more levels than objects (the power station's stages), so no stage leaves a stale picture.
    const DM_stantion::Level* level =
        dm_stantion->levels.empty() ? nullptr : &dm_stantion->levels[static_cast<size_t>(currentLevel)];
    const bool ownPicture = level && !level->Icon.empty() && !Levels.empty();
    // Past this check Levels is not empty: either ownPicture requires it, or a non-negative level
    // is below its size. The slot computed below depends on that. Returning here also leaves the
    // picture shown so far untouched.
    if (currentLevel >= static_cast<int>(Levels.size()) && !ownPicture) {
        engine::Log::Errorf("Stantion: {} уровень {} не доступен. Нет картинки", dm_stantion->NameUI,
                            currentLevel);
        return;
    }
    for (auto& l : Levels) Show(l, false);
    // With 4 picture objects, level 6 uses slot 3 and level 2 uses slot 2. A level's own icon goes
    // onto whichever slot results.
    const int slot = std::min(currentLevel, static_cast<int>(Levels.size()) - 1);
    engine::GameObject* pic = Levels[static_cast<size_t>(slot)].get();
    if (ownPicture && pic)
        if (auto* sr = pic->GetComponent<engine::SpriteRenderer>()) sr->set_sprite(level->Icon);
    if (thisCanvas && pic) {
        // Fit the canvas over the picture: its world size in canvas units, plus the room for
        // the badges and the pip row.
        engine::Transform* ct = thisCanvas->transform();
        // Only x and y follow the picture; the canvas keeps its depth.
        ct->set_position({pic->transform()->position().x, pic->transform()->position().y, ct->position().z});
        engine::Vector2 world{1, 1};
        // Read after set_sprite, so the bounds belong to the new picture and not the one it
        // replaces.
        if (auto* sr = pic->GetComponent<engine::SpriteRenderer>()) {
            const engine::Rect b = sr->bounds();
            world = {b.width, b.height};
        }
        // Dividing by the canvas scale turns world size into canvas units: a picture 2 wide at
        // scale 0.01 gives 200, plus the default 60 makes 260. A scale of 0 skips the division.
        const engine::Vector3 s = ct->lossyScale();
        float w = (s.x != 0 ? world.x / s.x : world.x) + NoticeOffset;
        float h = s.y != 0 ? world.y / s.y : world.y;
        if (m_ProgressBar) h += m_ProgressBar->Height() + progressBarOffset;
        thisCanvas->set_sizeDelta({w, h});
        // There is one pip per picture object, not per record level, so a level beyond the last
        // object colours the whole row.
        if (m_ProgressBar) m_ProgressBar->SetProgress(currentLevel, static_cast<int>(Levels.size()));
    }
    if (pic) pic->SetActive(true);
}

DM_rent* Map_stantion::rent() const {
    return data_ ? data_->getRent(id_data) : nullptr;
}

void Map_stantion::UpdateBadges() {
    if (!data_ || !dm_stantion) return;
    // A port shows its two player timers through the same badge objects and returns before the
    // rent flags are touched.
    if (isPort) {
        Show(RentWait, data_->player.StartTimerEnergy.IsSet());
        Show(RentComplite, data_->player.StartTimerFuel.IsSet());
        return;
    }
    DM_rent* current = rent();
    // No rent turns both flags off. With one, a progress of 0.4 shows RentWait and 1 or more shows
    // RentComplite, so the two badges never appear together.
    const float progress = current ? current->getProgress() : 0;
    dm_stantion->isRent = current && progress < 1;
    dm_stantion->isRentComplited = current && progress >= 1;
    Show(RentWait, dm_stantion->isRent);
    Show(RentComplite, dm_stantion->isRentComplited);
}

engine::Routine Map_stantion::badgeTimer() {
    for (;;) {
        // The wait comes first, so for the first second the badges show what Init read from the
        // record.
        co_await engine::WaitForSecondsRealtime(1.0f);
        UpdateBadges();
    }
}

void Map_stantion::OnDestroy() {
    // The record belongs to the data store and can outlive this station, so its event must not
    // keep a listener here.
    if (listening_ && dm_stantion) dm_stantion->onLevelChange.Remove(this, &Map_stantion::setBuild);
    listening_ = false;
}

REGISTER_COMPONENT(Map_stantion) {
    t.method("setBuild", &Map_stantion::setBuild);
}

}  // namespace rivertow
