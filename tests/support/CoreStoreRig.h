#pragma once
// The data store's tests: a store rig with a fixed clock (local offset +3 h), a fixed seed and
// no language loaded, and a small designer data set written in code.
#include <functional>
#include <string>

#include "support/StoreRig.h"

namespace coretest {

// 2026-03-14 15:30:00 UTC, local offset +3 h.
constexpr std::int64_t kStartUtcMicros = rigs::kStartUtcMicros;
constexpr int kOffsetMinutes = 180;

// A small designer data set written in code: enough of every list for the store's rules.
inline void FillSmallWorld(rivertow::DataManager& d) {
    using namespace rivertow;
    d.id_stantion_aes = 16;
    d.id_stantion_port = 3;
    d.id_stantion_fuel = 3;
    for (int id : {1, 2, 8, 16}) {
        DM_cargo c;
        c.id = id;
        c.Name = "cargo" + std::to_string(id);
        d.cargos.push_back(c);
    }
    auto station = [](int id, std::vector<int> exp, std::vector<int> imp, int levels) {
        DM_stantion s;
        s.id = id;
        s.NameUI = "st" + std::to_string(id);
        s.id_cargo_export = std::move(exp);
        s.id_cargo_import = std::move(imp);
        for (int i = 0; i < levels; ++i) {
            DM_stantion::Level l;
            l.id = 100 + i;
            l.Name = "level" + std::to_string(i);
            l.price = {{1, 5}, {2, 3}};
            s.levels.push_back(l);
        }
        return s;
    };
    d.stantions.push_back(station(1, {1}, {}, 2));
    d.stantions.push_back(station(2, {2}, {1}, 2));
    d.stantions.push_back(station(3, {16}, {2}, 3));
    d.stantions.push_back(station(16, {}, {1, 2, 8}, 3));
    for (int id : {1, 2, 3}) {
        DM_ship s;
        s.id = id;
        s.NameUI = "ship" + std::to_string(id);
        s.isOpen = id == 1;
        for (int k = 0; k < 3; ++k)
            s.Skins.push_back({k, "skin" + std::to_string(k), 0, 1.0f, false, k == 0});
        s.WinchLevels = {{10, 20, 1}, {11, 21, 2}, {12, 22, 3}, {13, 23, 4}};
        d.ships.push_back(s);
    }
    for (int id : {1, 2}) {
        DM_platform p;
        p.id = id;
        p.type = id == 1 ? DM_platform::Type::Dry : DM_platform::Type::Bulk;
        p.isOpen = id == 1;
        d.platforms.push_back(p);
    }
    for (int id : {1, 2}) {
        DM_rope r;
        r.id = id;
        r.isOpen = id == 1;
        d.Ropes.push_back(r);
    }
    for (int i = 0; i < 3; ++i) {
        DM_skill s;
        s.ID = i;
        s.type = static_cast<DM_skill::Type>(i);
        s.LevelBonus = {{1.1f, "a"}, {1.2f, "b"}, {1.3f, "c"}};
        d.Skills.push_back(s);
    }
    for (int i = 0; i < 3; ++i) {
        DM_box b;
        b.ID = i;
        d.Boxes.push_back(b);
    }
    d.Coupons.push_back({"GOLD", DM_coupon::Reward::Gold, 50, true, false});
    for (int i = 0; i < 2; ++i) {
        DM_capitan c;
        c.ID = i;
        c.isOpen = i == 0;
        d.Capitans.push_back(c);
    }
    d.Tutorial.Branches.resize(12);
    d.AdsGold.push_back({0, "g", 5, 2, 4, {AdsVideoType::Reward}, {}, 0});
    d.AdsPacks.push_back({0, "p", {}, false, 3, false, 0});
    DM_Offer o;
    o.ID = "offer";
    o.AvailableTime = 3600;
    d.Offers.push_back(o);
    d.FlagSlots.resize(3);
    d.WheelOfFortune.AdsRollCount = 2;
    d.WheelOfFortune.FreeRollCount = 1;
    d.player.CurrentShip = 1;
    d.player.CurrentPlatform = 1;
    d.player.Silver = 100;
}

class StoreFixture : public rigs::RigTest<rigs::StoreRig> {
  protected:
    void SetUp() override {
        rigs::EngineSetup s;
        s.random = 7;
        s.clockOffsetMinutes = kOffsetMinutes;
        s.clearLocalization = true;
        StartEngine(s);
    }

    // Creates the store on a new object. `fill` sets designer lists before the store's
    // creation (designer data, save load, tutorial repair) runs. No data file unless given.
    rivertow::DataManager* MakeStore(const rigs::StoreFill& fill = {}, const std::string& dataFile = "") {
        return rigs::StoreRig::MakeStore(fill, dataFile, "GDPR");
    }

    void AdvanceSeconds(double s) { AdvanceClock(s); }
};

}  // namespace coretest
