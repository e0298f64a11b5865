// A station's look on the map: its level picture, the pips, the picture list rule, the
// missing-picture error and the badges (rents, and the fuel port's generation timers).
#include "map/Map_stantion.h"

#include "map/MapStantionProgressBar.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/MapRig.h"

namespace maptest {
namespace {

// Builds stations by hand with the parts their look depends on. Tests call Init themselves, so
// they can still change the record, the port flag or the tutorial state first.
class StationLook : public MapWorld {
  protected:
    void SetUp() override {
        MapWorld::SetUp();
        // Map stations keep a pointer to their record, as they do on the shipped list, which
        // never grows while the map is up; the records added below must not move it.
        store->stantions.reserve(store->stantions.size() + 16);
    }
    // A station with `pictures` level pictures, a canvas with a pip row and two badges.
    Map_stantion* Make(int id, int pictures, int levels) {
        DM_stantion rec;
        rec.id = id;
        rec.NameUI = "Mill";
        // The number of levels is set apart from the number of pictures, so a test can give a
        // station a level that has no picture.
        rec.levels.resize(static_cast<size_t>(levels));
        store->stantions.push_back(rec);
        Map_stantion* s = Station(id, {0, 0, 0});
        auto* go = s->gameObject();
        for (int i = 0; i < pictures; ++i) {
            auto* pic = engine::GameObject::Create("Level" + std::to_string(i), go->transform());
            pic->AddComponent<engine::SpriteRenderer>()->set_sprite("panel");
            s->Levels.emplace_back(pic);
        }
        auto* canvas = engine::GameObject::Create("Canvas", go->transform());
        canvas->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
        // At this scale 100 canvas units make one world unit, which the canvas width check in the
        // first test relies on.
        canvas->transform()->set_localScale({0.01f, 0.01f, 1});
        s->thisCanvas = engine::RectTransform::Of(canvas);
        auto* pips = engine::GameObject::Create("Pips", canvas->transform());
        auto* bar = pips->AddComponent<MapStantionProgressBar>();
        auto* tmpl = engine::GameObject::Create("Pip", canvas->transform());
        bar->Template = tmpl->AddComponent<engine::Image>();
        // The template is switched off so that it does not show as an extra pip beside the row.
        tmpl->SetActive(false);
        bar->m_Container = pips;
        s->m_ProgressBar = bar;
        s->RentWait = engine::GameObject::Create("RentWait", canvas->transform());
        s->RentComplite = engine::GameObject::Create("RentComplite", canvas->transform());
        return s;
    }
    // Reads the station's current list, so after Init the result has one flag per picture that was
    // kept, not per picture that was made. It uses each picture's own active flag, whatever its
    // parents' state.
    std::vector<bool> Shown(Map_stantion* s) {
        std::vector<bool> out;
        for (auto& l : s->Levels) out.push_back(l->activeSelf());
        return out;
    }
    // A pip counts as complete by its colour alone. The colours must match exactly, so a blend on
    // the way to the complete colour would read as false.
    std::vector<bool> Complete(MapStantionProgressBar* b) {
        std::vector<bool> out;
        for (auto& p : b->m_ItemsArray) out.push_back(p->color() == b->m_CompleteColor);
        return out;
    }
};

TEST_F(StationLook, ShowsTheCurrentLevelsPictureAndFollowsLevelChanges) {
    Map_stantion* s = Make(5, 3, 3);
    store->Tutorial = {};
    store->SkipAllTutorial();
    s->Init(store, nullptr);
    // Levels count from 0, so level 0 shows the first picture and already has one complete pip.
    // Pictures are exclusive while pips add up: level 2 shows just the third picture but completes
    // all three pips.
    EXPECT_EQ(Shown(s), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Complete(s->m_ProgressBar.get()), (std::vector<bool>{true, false, false}));
    // The level is changed on the stored record, with no call on the station itself, so the look
    // has to follow the record.
    store->getStantion(5)->SetLevel(2);
    EXPECT_EQ(Shown(s), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Complete(s->m_ProgressBar.get()), (std::vector<bool>{true, true, true}));
    // The canvas covers the picture (one world unit) plus the badge room.
    EXPECT_NEAR(s->thisCanvas->sizeDelta().x, 100 + s->NoticeOffset, 1e-3);
}

TEST_F(StationLook, LongPictureListsDropTheirFirstTwoExceptThePowerStationAndThePort) {
    // Each pair is a station id and the number of pictures left out of four. Station 5 drops to 2,
    // while 16 and 3 keep all 4.
    const std::pair<int, size_t> cases[] = {{5, 2}, {16, 4}, {3, 4}};
    for (const auto& [id, kept] : cases) {
        Map_stantion* s = Make(id, 4, 2);
        s->Init(store, nullptr);
        EXPECT_EQ(s->Levels.size(), kept) << id;
    }
    // Three pictures are not yet a long list: an ordinary station keeps them all, so the trimming
    // must not start at this length.
    Map_stantion* three = Make(7, 3, 3);
    three->Init(store, nullptr);
    EXPECT_EQ(three->Levels.size(), 3u);
}

TEST_F(StationLook, ALevelWithoutAPictureIsLoggedAndChangesNothing) {
    // The record has levels 0 to 2 but there are pictures for 0 and 1 only, so level 2 is valid
    // for the record and has nothing to show.
    Map_stantion* s = Make(5, 2, 3);
    s->Init(store, nullptr);
    store->getStantion(5)->SetLevel(2);
    EXPECT_TRUE(engine::Log::CapturedContains("Stantion: Mill уровень 2 не доступен. Нет картинки"));
    // The old picture has to stay up: hiding it before looking for the new one would leave the
    // station blank.
    EXPECT_EQ(Shown(s), (std::vector<bool>{true, false}));
}

TEST_F(StationLook, PipsByFraction) {
    Map_stantion* s = Make(5, 3, 3);
    auto* bar = s->m_ProgressBar.get();
    // The two-argument form takes an index and a pip count, so index 0 of 4 completes one pip. The
    // calls below pass a fraction and keep the row of four.
    bar->SetProgress(0, 4);
    EXPECT_EQ(Complete(bar), (std::vector<bool>{true, false, false, false}));
    bar->SetProgress(0.0f);
    EXPECT_EQ(Complete(bar), (std::vector<bool>{true, false, false, false}));
    bar->SetProgress(0.5f);
    // Half of four pips completes three, not two, since the pip that the fraction reaches is
    // counted as well. In the same way a fraction of 0 still completes the first pip.
    EXPECT_EQ(Complete(bar), (std::vector<bool>{true, true, true, false}));
    bar->SetProgress(1.0f);
    EXPECT_EQ(Complete(bar), (std::vector<bool>{true, true, true, true}));
}

TEST_F(StationLook, BadgesFollowRentsAndThePortsGenerationTimers) {
    Map_stantion* mill = Make(5, 3, 3);
    Map_stantion* port = Make(3, 3, 3);
    port->isPort = true;
    mill->Init(store, nullptr);
    port->Init(store, nullptr);
    store->player.StartTimerFuel = DateTime(2026, 1, 1);
    DM_rent rent;
    rent.id_stantion = 5;
    rent.Data_start = DateTime::Now();
    rent.Data_end = DateTime(DateTime::Now().Ticks() + TimeSpan::TicksPerHour);
    store->Rents.push_back(rent);
    // 70 frames at 1/60 s are about 1.17 s of game time. The rent and the fuel timer were set
    // after Init, so the badges can only come from a pass run in these frames.
    for (int i = 0; i < 70; ++i) eng->Frame(1.0f / 60);  // one badge pass
    EXPECT_TRUE(mill->RentWait->activeSelf());
    EXPECT_FALSE(mill->RentComplite->activeSelf());
    // The badge pass also writes the rent state back to the station's record, not just to the map
    // objects.
    EXPECT_TRUE(store->getStantion(5)->isRent);
    EXPECT_FALSE(port->RentWait->activeSelf()) << "no energy timer";
    EXPECT_TRUE(port->RentComplite->activeSelf()) << "fuel timer set";
}

TEST_F(StationLook, ARemovedOrMovedRentIsNeverReadThroughAStalePointer) {
    Map_stantion* mill = Make(5, 3, 3);
    Map_stantion* quarry = Make(6, 3, 3);
    mill->Init(store, nullptr);
    quarry->Init(store, nullptr);
    // Each rent gets its own ship id, so the checks below can tell whose rent a station returns
    // after the list has shifted.
    auto addRent = [&](int station, int ship) {
        DM_rent r;
        r.id_stantion = station;
        r.id_data = ship;
        r.Data_start = DateTime::Now();
        r.Data_end = DateTime(DateTime::Now().Ticks() + TimeSpan::TicksPerHour);
        store->AddRent(r);
    };
    addRent(5, 11);
    addRent(6, 12);
    for (int i = 0; i < 70; ++i) eng->Frame(1.0f / 60);  // one badge pass
    ASSERT_TRUE(mill->RentWait->activeSelf());
    ASSERT_TRUE(quarry->RentWait->activeSelf());

    // Ending the mill's rent moves the quarry's down the list; more rents may reallocate it.
    ASSERT_TRUE(store->removeRent(5));
    for (int i = 0; i < 8; ++i) addRent(100 + i, 20 + i);
    // Asked before any further frame runs, so rent() itself must give the right answer without
    // waiting for a badge pass. The mill gets null, and the quarry must still get ship 12 and not
    // the entry now at its old place.
    EXPECT_EQ(mill->rent(), nullptr);
    ASSERT_NE(quarry->rent(), nullptr);
    EXPECT_EQ(quarry->rent()->id_data, 12);
    // The badges catch up in the next pass, which hides the mill's badge and clears its record's
    // flag while the quarry keeps its own.
    for (int i = 0; i < 70; ++i) eng->Frame(1.0f / 60);
    EXPECT_FALSE(mill->RentWait->activeSelf());
    EXPECT_FALSE(store->getStantion(5)->isRent);
    EXPECT_TRUE(quarry->RentWait->activeSelf());
}

}  // namespace
}  // namespace maptest
