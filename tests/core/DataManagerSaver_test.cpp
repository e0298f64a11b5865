/*
 * Checks the save text from writing to reading: a store is filled, written as JSON under the
 * "save" key of PlayerPrefs, and read back by a new store. The function given to MakeStore sets
 * the designer values first and the saved text is applied over them, so whatever the text lacks or
 * spoils shows up as the designer's value. The SaveTextTest cases need no store and call ToJson
 * and FromJson directly. The last test forks writer processes on one prefs file, kills them during
 * a burst of saves and checks what the next reader finds.
 */
#include "core/DataManagerSaver.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <locale>
#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "support/CoreStoreRig.h"

using namespace rivertow;
using coretest::FillSmallWorld;
namespace Log = engine::Log;
using engine::LogLevel;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// The helpers share the "save" key in PlayerPrefs: Restart writes it through the store, Saved
// reads it raw, and a test may also set it by hand before MakeStore to stand for an earlier
// session.
class SaveTest : public coretest::StoreFixture {
  protected:
    // Saves, ends the store and starts a new one on the same designer data.
    DataManager* Restart(DataManager* dm, const std::function<void(DataManager&)>& fill = FillSmallWorld) {
        // The save has to come before DestroyStore, which ends the store passed in. The caller's
        // old pointer is dead afterwards, so calls take the form dm = Restart(dm).
        dm->SaveData(true);
        DestroyStore(dm);
        return MakeStore(fill);
    }
    // A text that cannot be read fails the test but does not stop it; the caller still gets
    // whatever was filled in, and the message quotes the first problem found.
    static DataManagerSaver Parse(const std::string& text) {
        DataManagerSaver s;
        const auto r = DataManagerSaver::FromJson(text, s);
        EXPECT_TRUE(r.ok()) << r.error << (r.problems.empty() ? "" : r.problems.front());
        return s;
    }
    // Gives the text last written, not the live state; GetSaveJson is what renders the live state.
    static std::string Saved() { return PlayerPrefs::GetString("save"); }
};

// Gives every saved state field of the small world a value that differs from its default.
void MutateEverything(DataManager& d) {
    // A newly saved field needs a line here as well. Left at its default, it could be dropped by
    // the writer or the reader and the restart test would still pass, because both texts would
    // hold the same default.
    DM_player& p = d.player;
    p.Account = "acc";
    p.SaveName = "slot 1";
    p.isCloudLoad = true;
    p.RestoreIOS = true;
    p.isAPrem = true;
    p.isBuy = true;
    p.SoundVolume = 0;
    p.MusicVolume = 0.25f;
    p.isVibra = false;
    p.isRestored = true;
    p.Gold = 1234;
    p.Silver = -56;
    p.Fuel = 12.375f;
    p.MaxFuel = 77;  // never saved
    p.Energy = 31;
    p.Expirience = 4321;
    p.LevelStart = 9;
    p.LevelEnd = 8;
    p.CurrentShip = 2;
    p.CurrentPlatform = 2;
    p.CurrnetFlagEconom = 4;
    p.CurrnetFlagShip = 5;
    p.CurrnetFlagCapitan = 6;
    p.CurrentCapitan = 1;
    const DateTime now = DateTime::Now();
    p.AdsTimer = now.AddMinutes(1);
    p.isAdsShowed = {true, false, true, false};
    p.StartTimerFuel = now.AddMinutes(2);
    p.RewardedFuel = 1;
    p.MaxRewardFuel = 6;
    p.CountStartFuel = 2;
    // Times from UtcNow stand beside the ones from Now so that both kinds of time go through the
    // binary form in which date-times are saved.
    p.StartTimerEnergy = DateTime::UtcNow();
    p.RewardedEnergy = 3;
    p.MaxRewardEnergy = 7;
    p.CountStartEnergy = 1;
    p.LastDayForReset = 14;
    p.LastTimeOfReset = now.AddDays(1);
    // The repeated "a" shows that this list keeps duplicates and their order.
    p.StorePayedItem = {"a", "a", "b"};
    p.AllPayedItems = {"a", "b"};
    p.DailyBonusTimer = now.AddHours(5);
    p.CurrentDay = 4;
    p.LastSession = now.Date();
    p.LastInternetTime = DateTime::UtcNow().AddSeconds(-30);
    p.TimeInGame = 3600;
    p.NoAds = true;
    p.AutoLoad = true;
    p.FreeBarges = true;
    p.IsGoldBargePicked = true;
    p.AutoLoadAdsCount = 2;
    p.PortEnergyAdsCount = 1;
    p.PortEnergyTimer = now.AddHours(3);
    p.PortFuelAdsCount = 2;
    p.PortFuelTimer = now.AddHours(2);
    p.FirstSession = now.AddDays(-3);
    p.IsFlagsAccrued = true;
    // Memory-only fields.
    p.CurrentScene = "Map";
    p.PrevScene = "Menu";
    p.isdebug = true;
    p.mission.idCargo = 2;

    d.stantions[0].currentLevel = 1;
    d.stantions[0].Inventory = {{1, 6.01f}, {2, 0.5f}};
    // The braces above give the id and the amount; the used count is set apart so that it differs
    // from zero in the text.
    d.stantions[0].Inventory[0].count_used = 3;
    d.stantions[3].levels[1].rewards.isClaim = true;
    d.ships[1].BortName = "BEAVER";
    d.ships[1].isOpen = true;
    d.ships[1].isBusy = true;
    d.ships[1].CurrentSkinId = 2;
    d.ships[1].Skins[2].isOpen = true;
    d.ships[1].currentEngine = 1;
    d.ships[1].currentTransmistion = 2;
    d.ships[1].currentScrews = 3;
    d.ships[1].currentCooling = 1;
    d.ships[1].currentRope = 2;
    d.ships[1].currentWinch = 3;
    d.ships[1].currentHeals = 42.5f;
    d.ships[1].currentFuel = 12;  // written, never restored
    d.ships[1].adsCount = 3;
    d.platforms[1].isOpen = true;
    d.Ropes[1].isOpen = true;
    DM_rent r;
    r.id_data = 3;
    r.id_stantion = 2;
    r.Data_start = now;
    r.Data_end = now.AddHours(4);
    r.InvestSilver = 100;
    r.FuelCost = 20;
    r.ProfitGold = 9;
    r.is2xProfit = true;
    r.ReducedHours = 2;
    d.AddRent(r);
    d.Boxes[2].CountBox = 5;
    d.Boxes[2].ShowedCountReward = 7;
    d.Coupons[0].isUsed = true;
    d.Capitans[1].isOpen = true;
    d.Capitans[1].Skills = {0, 3};
    d.Capitans[1].SkillsExplored = {3};
    d.Capitans[1].CurrentSkills = {{0, 2}, {3, 1}};
    d.Capitans[1].ResetSkillsTimer = now.AddDays(1);
    // These values go by position: the text test prints them as CurSlideOpen 3, CurSlideClose 2
    // and isComplited true. Reordering the branch's members would change their meaning here
    // without a compile error.
    d.Tutorial.Branches[0] = {"", 3, 2, true, false, {}};
    d.Tutorial.Branches[5].CurSlideOpen = 1;
    d.Tutorial.CountMissionComplited = 1;
    d.Tutorial.isPayedFlagSkinRope = true;
    d.Tutorial.isRentStarted = true;
    d.AdsGold[0].RecoverTime = now.AddHours(4);
    d.AdsGold[0].ShowedCount = 1;
    d.AdsPacks[0].ShowedCount = 2;
    d.AdsPacks[0].IsClaimed = true;
    d.Offers[0].IsShowed = true;
    d.Offers[0].IsActive = true;
    d.Offers[0].IsLastChanceShowed = true;
    d.Offers[0].ActivationTime = now;
    d.FlagSlots[2].Count = 4;
    d.FlagSlots[2].IsActivated = true;
    d.WheelOfFortune.UsedCount = 2;
    d.WheelOfFortune.LastResetTime = now.AddHours(-1);
    d.WheelOfFortune.LastRollTime = now.AddMinutes(-3);
}

TEST_F(SaveTest, RestartRestoresEverySavedMemberAndNothingElse) {
    // Three different numbers tell the sources of MaxFuel apart: the designer gives 5,
    // MutateEverything sets 77 and the text holds 0. Reading 5 after the restart proves that
    // neither the live nor the written value came back.
    DataManager* dm = MakeStore([](DataManager& d) {
        FillSmallWorld(d);
        d.player.MaxFuel = 5;
    });
    MutateEverything(*dm);
    dm->SaveData(true);
    const std::string first = Saved();
    DestroyStore(dm);
    dm = MakeStore([](DataManager& d) {
        FillSmallWorld(d);
        d.player.MaxFuel = 5;
    });

    // The restored store writes the same text again, apart from the written-only member.
    DataManagerSaver a = Parse(first);
    // The restored store is rendered again and both texts are parsed, so one comparison of records
    // covers all saved members at once instead of a check for each.
    DataManagerSaver b = Parse(dm->GetSaveJson());
    EXPECT_FLOAT_EQ(a.ships[1].currentFuel, 12);
    EXPECT_FLOAT_EQ(b.ships[1].currentFuel, 100);
    // The fuel of the ship is the one expected difference (12 written, 100 in the new store). It
    // is evened out here so that the comparison below can demand equality for the rest.
    b.ships[1].currentFuel = a.ships[1].currentFuel;
    EXPECT_TRUE(a == b);

    // Written as zeros, never restored.
    EXPECT_EQ(a.player.MaxFuel, 0);
    EXPECT_EQ(a.player.EventDay, 0);
    EXPECT_EQ(a.ships[1].SmokeColor, DMS_color{});
    EXPECT_EQ(dm->player.MaxFuel, 5);
    // Memory only.
    EXPECT_EQ(dm->player.CurrentScene, "");
    EXPECT_EQ(dm->player.PrevScene, "");
    EXPECT_FALSE(dm->player.isdebug);
    EXPECT_EQ(dm->player.mission.idCargo, -1);
    // A few values read back in their live form.
    EXPECT_EQ(dm->player.Energy, 31);
    EXPECT_EQ(dm->player.CurrentCapitan, 1);
    EXPECT_EQ(dm->player.isAdsShowed, (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(dm->player.StartTimerEnergy.SameBinary(DateTime::FromBinary(a.player.StartTimerEnergy)));
    EXPECT_EQ(dm->stantions[0].Inventory[0].count_used, 3);
    EXPECT_FLOAT_EQ(dm->stantions[0].Inventory[0].count_cargo, 6.01f);
    EXPECT_TRUE(dm->stantions[3].levels[1].rewards.isClaim);
    EXPECT_EQ(dm->stantions[3].levels[1].id, 101);  // the saved level id is not read back
    ASSERT_EQ(dm->Rents.size(), 1u);
    EXPECT_EQ(dm->Rents[0].FuelCost, 20);
    EXPECT_EQ(dm->Capitans[1].CurrentSkills, (std::vector<CapitanSkill>{{0, 2}, {3, 1}}));
    EXPECT_EQ(dm->Boxes[2].ShowedCountReward, 7);
}

TEST_F(SaveTest, TextIsCompactWithMembersInOrder) {
    DataManager* dm = MakeStore(FillSmallWorld);
    MutateEverything(*dm);
    dm->SaveData(true);
    const std::string text = Saved();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // These searches cover the whole text, string values included, so a test value that itself
    // holds a quote followed by a colon and a space, or a comma, a space and a quote, would fail
    // them too.
    EXPECT_EQ(text.find("\": "), std::string::npos);
    EXPECT_EQ(text.find(", \""), std::string::npos);
    // rfind with position 0 can match at the very start and nowhere else, which makes it a test
    // for a prefix.
    EXPECT_EQ(text.rfind("{\"player\":{\"Account\":\"acc\",", 0), 0u);

    // ordered_json keeps members in the order of the text. The plain json type sorts its keys, and
    // the order checks below would then say nothing about the writer.
    const auto j = nlohmann::ordered_json::parse(text);
    auto keys = [](const nlohmann::ordered_json& o) {
        std::vector<std::string> k;
        for (auto it = o.begin(); it != o.end(); ++it) k.push_back(it.key());
        return k;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(keys(j),
              (V{"player", "stantions", "ships", "platforms", "ropes", "rents", "boxes", "coupons",
                 "capitans", "tutorial", "adsGold", "adsPacks", "offers", "flagSlots", "wheelOfFortune"}));
    // The keys are the stored format, odd spellings included, and they need not equal the live
    // field names: Energy is stored as Energry and CurrentCapitan as CurrnetCapitan. Renaming a
    // key here would make the members of older saves read as missing.
    EXPECT_EQ(keys(j["player"]), (V{"Account",
                                    "SaveName",
                                    "isCloudLoad",
                                    "RestoreIOS",
                                    "isAPrem",
                                    "isBuy",
                                    "SoundVolume",
                                    "MusicVolume",
                                    "isVibra",
                                    "isRestored",
                                    "Gold",
                                    "Silver",
                                    "Fuel",
                                    "MaxFuel",
                                    "Energry",
                                    "Expirience",
                                    "LevelStart",
                                    "LevelEnd",
                                    "CurrentShip",
                                    "CurrentPlatform",
                                    "CurrnetFlagEconom",
                                    "CurrnetFlagShip",
                                    "CurrnetFlagCapitan",
                                    "CurrnetCapitan",
                                    "AdsTimer",
                                    "isAdsShowed",
                                    "StartTimerFuel",
                                    "RewardedFuel",
                                    "MaxRewardFuel",
                                    "CountStartFuel",
                                    "StartTimerEnergy",
                                    "RewardedEnergy",
                                    "MaxRewardEnergy",
                                    "CountStartEnergy",
                                    "LastDayForReset",
                                    "LastTimeOfReset",
                                    "StorePayedItem",
                                    "AllPayedItems",
                                    "DailyBonusTimer",
                                    "CurrentDay",
                                    "EventDay",
                                    "LastSession",
                                    "LastInternetTime",
                                    "TimeInGame",
                                    "NoAds",
                                    "AutoLoad",
                                    "FreeBarges",
                                    "IsGoldBargePicked",
                                    "AutoLoadAdsCount",
                                    "PortEnergyAdsCount",
                                    "PortEnergyTimer",
                                    "PortFuelAdsCount",
                                    "PortFuelTimer",
                                    "FirstSession",
                                    "IsFlagsAccrued"}));
    EXPECT_EQ(keys(j["stantions"][0]), (V{"currentLevel", "levels", "inventory"}));
    // The level id is written for every level although the restart test shows that it is not read
    // back; the live id stays the designer's.
    EXPECT_EQ(j["stantions"][3]["levels"][1].dump(), R"({"id":101,"rewards":{"isClaim":true}})");
    // The parsed number is a double here, so 6.01 proves that the text itself held the short form
    // and not the digits of the float widened to a double, 6.0100002288818359.
    EXPECT_EQ(j["stantions"][0]["inventory"][0].dump(),
              R"({"id_cargo":1,"count_cargo":6.01,"count_used":3})");
    EXPECT_EQ(keys(j["ships"][0]),
              (V{"BortName", "SmokeColor", "isOpen", "isBusy", "CurrentSkinId", "Skins", "currentEngine",
                 "currentTransmistion", "currentScrews", "currentCooling", "currentRope", "currentWinch",
                 "currentHeals", "currentFuel", "adsCount"}));
    // Whole floats keep their ".0" in the text, which is how the library prints a float; an
    // integer member prints as a plain 0.
    EXPECT_EQ(j["ships"][0]["SmokeColor"].dump(), R"({"r":0.0,"g":0.0,"b":0.0,"a":0.0})");
    EXPECT_EQ(j["ships"][0]["Skins"][0].dump(), R"({"isOpen":true})");
    EXPECT_EQ(j["platforms"][0].dump(), R"({"isOpen":true})");
    // fuel_cost is the stored key of the field FuelCost, and its place between id_stantion and
    // Data_start is part of the format.
    EXPECT_EQ(keys(j["rents"][0]), (V{"id_data", "id_stantion", "fuel_cost", "Data_start", "Data_end",
                                      "InvestSilver", "ProfitGold", "is2xProfit", "ReducedHours"}));
    // The live field behind ShowedReward is ShowedCountReward, set to 7 in MutateEverything.
    EXPECT_EQ(j["boxes"][2].dump(), R"({"CountBox":5,"ShowedReward":7})");
    EXPECT_EQ(j["coupons"][0].dump(), R"({"isUsed":true})");
    EXPECT_EQ(keys(j["capitans"][1]),
              (V{"isOpen", "Skills", "SkillsExplored", "CurrentSkills", "ResetSkillsTimer"}));
    EXPECT_EQ(j["capitans"][1]["CurrentSkills"][1].dump(), R"({"ID":3,"Level":1})");
    EXPECT_EQ(keys(j["tutorial"]),
              (V{"Branches", "CountMissionComplited", "isPayedFlagSkinRope", "isRentStarted"}));
    // isSkipIfRestart has no key here, so after a restart that setting can come from the designer
    // data alone.
    EXPECT_EQ(j["tutorial"]["Branches"][0].dump(),
              R"({"CurSlideOpen":3,"CurSlideClose":2,"isComplited":true})");
    EXPECT_EQ(keys(j["adsGold"][0]), (V{"RecoverTime", "ShowedCount"}));
    EXPECT_EQ(j["adsPacks"][0].dump(), R"({"ShowedCount":2,"IsClaimed":true})");
    EXPECT_EQ(keys(j["offers"][0]), (V{"IsShowed", "IsActive", "IsLastChanceShowed", "ActivationTime"}));
    EXPECT_EQ(j["flagSlots"][2].dump(), R"({"Count":4,"IsActivated":true})");
    EXPECT_EQ(keys(j["wheelOfFortune"]), (V{"UsedCount", "LastResetTime", "LastRollTime"}));
    // MutateEverything set MaxFuel to 77 in the live player; the member is written as zero all the
    // same.
    EXPECT_EQ(j["player"]["MaxFuel"], 0);
    EXPECT_EQ(j["player"]["EventDay"], 0);
    EXPECT_EQ(j["player"]["isAdsShowed"].dump(), "[true,false,true,false]");
}

// The save text is written straight from the records; it must stay exactly what the JSON
// library prints of the same tree (old saves and the cloud copy compare texts), escapes,
// broken UTF-8, float and integer forms included.
TEST_F(SaveTest, TextIsExactlyWhatTheJsonLibraryPrintsOfIt) {
    using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                          std::uint64_t, float>;
    // The type has float as its number type, since the default double would print other digits.
    // The ordered map keeps the member order, -1 asks for no line breaks, false leaves non-ASCII
    // letters unescaped, and the replace handler puts U+FFFD in place of broken bytes where the
    // default handler would throw.
    auto reprint = [](const std::string& text) {
        return SaveJson::parse(text).dump(-1, ' ', false, SaveJson::error_handler_t::replace);
    };
    DataManager* dm = MakeStore(FillSmallWorld);
    MutateEverything(*dm);
    DataManagerSaver s(*dm);
    const std::string played = s.ToJson();
    EXPECT_EQ(played, reprint(played));

    // The explicit length 12 carries the text past its embedded zero byte: 3 letters, a space, the
    // zero, a space and 6 letters. Without it the string would end at the zero. The positions in
    // this list matter, because the checks below pick entries 1, 4 and 5 by index.
    const std::vector<std::string> texts = {
        "",
        "quote \" and backslash \\ and slash /",
        std::string("controls \b\f\n\r\t \x01 \x1f \x7f end"),
        std::string("nul \0 inside", 12),
        "Буксир «Волга»",
        "bad \xff\xfe utf-8 \xc3",
        "id_cargo_42",
    };
    s.player.Account = texts[1];
    s.player.SaveName = texts[4];
    s.player.StorePayedItem = texts;
    // Edge forms of numbers: a negative zero must keep its sign, 1e-7 needs an exponent, and the
    // lowest int has no positive counterpart, so a writer that negates before printing digits
    // would overflow.
    s.player.Fuel = -0.0f;
    s.player.TimeInGame = 1e-7f;
    s.player.Gold = std::numeric_limits<int>::min();
    const std::string text = s.ToJson();
    EXPECT_EQ(text, reprint(text));
    EXPECT_NE(text.find(R"("Account":"quote \" and backslash \\ and slash /")"), std::string::npos);
    EXPECT_NE(text.find(R"("controls \b\f\n\r\t \u0001 \u001f )"), std::string::npos);

    DataManagerSaver back;
    ASSERT_TRUE(DataManagerSaver::FromJson(text, back).ok());
    ASSERT_EQ(back.player.StorePayedItem.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i == 5) continue;  // the broken text, below
        EXPECT_EQ(back.player.StorePayedItem[i], texts[i]) << i;
    }
    // Each of the three broken bytes turns into one U+FFFD, which is EF BF BD in UTF-8. The final
    // C3 counts as broken because it opens a two-byte character whose second byte is absent. The
    // original bytes therefore cannot come back, which is why the loop above passes over this
    // entry.
    EXPECT_EQ(back.player.StorePayedItem[5], "bad \xef\xbf\xbd\xef\xbf\xbd utf-8 \xef\xbf\xbd");
    EXPECT_EQ(back.player.Gold, std::numeric_limits<int>::min());
    // Compared by sign, because -0.0f == 0.0f holds and an equality check would not notice a lost
    // minus.
    EXPECT_TRUE(std::signbit(back.player.Fuel));
}

TEST_F(SaveTest, LocalDateTimesSurviveToTheLastBit) {
    DataManager* dm = MakeStore(FillSmallWorld);
    // Whole numbers above 2^53 do not all fit a double. The added ticks fill the low digits, so a
    // reader that went through floating point would return a slightly different time.
    const DateTime local = DateTime::Now().AddTicks(1234567);  // odd ticks, far above 2^53, negative
    ASSERT_LT(local.ToBinary(), 0);
    dm->player.DailyBonusTimer = local;
    // One above the lowest 64-bit value: the nearest double is exactly -2^63, so a detour through
    // a double would come back one lower and fail the check below.
    dm->Capitans[0].ResetSkillsTimer = DateTime::FromBinary(std::numeric_limits<std::int64_t>::min() + 1);
    dm = Restart(dm);
    EXPECT_EQ(dm->player.DailyBonusTimer.ToBinary(), local.ToBinary());
    EXPECT_EQ(dm->Capitans[0].ResetSkillsTimer.ToBinary(), std::numeric_limits<std::int64_t>::min() + 1);
    EXPECT_NE(Saved().find(std::to_string(local.ToBinary())), std::string::npos);
}

TEST(SaveTextTest, FloatsReadBackToTheSame32BitFloat) {
    // Chosen for the edges of the format: 1e-45f is the smallest denormal, 3.4028235e38f the
    // largest finite float, and 16777217.0f is 2^24 + 1, which already rounds to 16777216 in the
    // source.
    std::vector<float> values = {0.1f,          1.0f / 3.0f, 6.01f,  -0.0f, 1e-45f,
                                 3.4028235e38f, 16777217.0f, 100.0f, -2.5f};
    std::uint32_t bits = 0x12345678u;
    for (int i = 0; i < 2000; ++i) {
        // Unsigned arithmetic wraps at 2^32, so this gives the same sequence of bit patterns on
        // each run. Reinterpreting the bits spreads the values over signs and exponents in a way
        // that random decimals would not; infinities and NaNs are left out because the writer does
        // not write them.
        bits = bits * 1664525u + 1013904223u;
        const float f = std::bit_cast<float>(bits);
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float f : values) {
        DataManagerSaver s;
        s.player.Fuel = f;
        s.ships.push_back({});
        s.ships[0].currentHeals = f;
        DataManagerSaver back;
        ASSERT_TRUE(DataManagerSaver::FromJson(s.ToJson(), back).ok());
        // The bits are compared, not the values, so that -0.0 and 0.0 count as different.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.player.Fuel), std::bit_cast<std::uint32_t>(f)) << f;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.ships[0].currentHeals), std::bit_cast<std::uint32_t>(f));
    }
    // Short texts, not double digits.
    DataManagerSaver s;
    // Widened to a double, 0.1f would print as 0.10000000149011612. The comma in the needle makes
    // sure that the digits end after 0.1.
    s.player.Fuel = 0.1f;
    EXPECT_NE(s.ToJson().find("\"Fuel\":0.1,"), std::string::npos);
    // A reader takes any number and rounds it once to the nearest float.
    DataManagerSaver r;
    ASSERT_TRUE(
        DataManagerSaver::FromJson(R"({"player":{"Fuel":0.30000000000000004,"SoundVolume":3}})", r).ok());
    EXPECT_EQ(r.player.Fuel, 0.3f);
    EXPECT_EQ(r.player.SoundVolume, 3.0f);
}

// JSON has no number form for these values, and the library would print null for them. The test
// covers a member of the player and one inside a list, and both read back as 0.
TEST(SaveTextTest, NotANumberAndInfinityAreNeverWritten) {
    DataManagerSaver s;
    s.player.Fuel = std::numeric_limits<float>::quiet_NaN();
    s.player.TimeInGame = std::numeric_limits<float>::infinity();
    s.ships.push_back({});
    s.ships[0].currentHeals = -std::numeric_limits<float>::infinity();
    const std::string text = s.ToJson();
    // The searches see keys as well as values, so a new key that contains one of these letter
    // groups would fail here too.
    EXPECT_EQ(text.find("null"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    DataManagerSaver back;
    ASSERT_TRUE(DataManagerSaver::FromJson(text, back).ok());
    EXPECT_EQ(back.player.Fuel, 0.0f);
    EXPECT_EQ(back.ships[0].currentHeals, 0.0f);
    // A number too large for a float reads as a problem and 0.
    EXPECT_FALSE(DataManagerSaver::FromJson(R"({"player":{"Fuel":1e300}})", back).ok());
    EXPECT_EQ(back.player.Fuel, 0.0f);
}

TEST(SaveTextTest, IntegerKindsAndRanges) {
    struct Case {
        const char* text;
        int gold;
        std::int64_t adsTimer;
        bool ok;
    };
    // The limits come in pairs, the last value that fits and the first that does not: 2147483647
    // is read, 2147483648 is refused. A refused member is left at 0 in the record, and a whole
    // number with a fraction part of zero, such as 12.0, still counts as an integer.
    const Case cases[] = {
        {R"({"player":{"Gold":2147483647,"AdsTimer":-9223372036854775808}})", INT32_MAX, INT64_MIN, true},
        {R"({"player":{"Gold":-2147483648,"AdsTimer":9223372036854775807}})", INT32_MIN, INT64_MAX, true},
        {R"({"player":{"Gold":2147483648}})", 0, 0, false},               // outside 32 bits
        {R"({"player":{"AdsTimer":9223372036854775808}})", 0, 0, false},  // outside 64 bits
        {R"({"player":{"Gold":12.0,"AdsTimer":5}})", 12, 5, true},  // a whole number written as a fraction
        {R"({"player":{"Gold":12.5}})", 0, 0, false},
        {R"({"player":{"AdsTimer":1.5}})", 0, 0, false},  // a date-time is never a fraction
        {R"({"player":{"Gold":"12"}})", 0, 0, false},
    };
    for (const Case& c : cases) {
        DataManagerSaver s;
        const auto r = DataManagerSaver::FromJson(c.text, s);
        // parsed and ok() answer different questions. All these texts are valid JSON, so parsed
        // stays true, while ok() turns false as soon as one member has the wrong kind or range.
        EXPECT_TRUE(r.parsed) << c.text;
        EXPECT_EQ(r.ok(), c.ok) << c.text;
        EXPECT_EQ(s.player.Gold, c.gold) << c.text;
        EXPECT_EQ(s.player.AdsTimer, c.adsTimer) << c.text;
    }
}

TEST(SaveTextTest, MissingMembersReadAsZeroValues) {
    DataManagerSaver s;
    // Absent members and the unknown "extra" are no problems for ok(), so a text from a data
    // layout with fewer or more members loads without an error.
    const auto r = DataManagerSaver::FromJson(R"({"player":{"Gold":5},"stantions":[{}],"extra":[1,2]})", s);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(s.player.Gold, 5);
    EXPECT_EQ(s.player.CurrnetFlagEconom, 0);
    EXPECT_EQ(s.player.CountStartFuel, 0);
    EXPECT_TRUE(s.player.isAdsShowed.empty());
    ASSERT_EQ(s.stantions.size(), 1u);
    EXPECT_EQ(s.stantions[0], DMS_stantion{});
    EXPECT_TRUE(s.ships.empty());
    // These flags tell "not in the text" from "in the text with zeros". The loader depends on that
    // difference: with no saved wheel the designer's UsedCount must stay.
    EXPECT_FALSE(s.hasTutorial);
    EXPECT_FALSE(s.hasWheelOfFortune);
}

TEST_F(SaveTest, SavedListsApplyByPositionWhateverTheirLength) {
    // Two skins saved for a ship with three; four saved for one with three.
    PlayerPrefs::SetString(
        "save",
        R"({"ships":[{"Skins":[{"isOpen":true},{"isOpen":true}]},)"
        R"({"Skins":[{"isOpen":false},{"isOpen":true},{"isOpen":true},{"isOpen":true}]}],)"
        R"("stantions":[{"currentLevel":1,"inventory":[{"id_cargo":2,"count_cargo":4,"count_used":0}]}],)"
        R"("platforms":[{"isOpen":true},{"isOpen":true},{"isOpen":true}]})");
    DataManager* dm = MakeStore([](DataManager& d) {
        FillSmallWorld(d);
        d.ships[0].Skins[2].isOpen = true;  // designer values of the unsaved third skin
        d.stantions[1].currentLevel = 1;
        d.stantions[1].Inventory = {{1, 9}};
    });
    EXPECT_TRUE(dm->ships[0].Skins[1].isOpen);
    EXPECT_TRUE(dm->ships[0].Skins[2].isOpen);
    // A saved false is applied just as a saved true is; the list is not merely a set of things to
    // open.
    EXPECT_FALSE(dm->ships[1].Skins[0].isOpen);
    EXPECT_TRUE(dm->ships[1].Skins[2].isOpen);
    // The text holds four skins for this ship and the live list three, so the fourth has no
    // counterpart and is dropped. Loading never lengthens the list.
    EXPECT_EQ(dm->ships[1].Skins.size(), 3u);
    EXPECT_FALSE(dm->ships[2].Skins[1].isOpen);  // no saved entry: designer values
    // One station saved: the rest keep their designer level and stock.
    EXPECT_EQ(dm->stantions[0].currentLevel, 1);
    // The saved stock belongs to the first station because its entry comes first in the text; the
    // entry carries no station id.
    EXPECT_FLOAT_EQ(dm->stantions[0].getInventoryCount(2, false), 4);
    EXPECT_EQ(dm->stantions[1].currentLevel, 1);
    EXPECT_FLOAT_EQ(dm->stantions[1].getInventoryCount(1, false), 9);
    EXPECT_TRUE(dm->platforms[1].isOpen);
    EXPECT_EQ(dm->platforms.size(), 2u);
    // The next save writes the live lists.
    dm->SaveData(true);
    const DataManagerSaver s = Parse(Saved());
    // The surplus third platform of the old text is gone after one save, because the live lists
    // decide the lengths that are written.
    EXPECT_EQ(s.platforms.size(), 2u);
    EXPECT_EQ(s.ships[1].Skins.size(), 3u);
}

TEST_F(SaveTest, SavedRentsAreAppendedOneByOne) {
    PlayerPrefs::SetString("save",
                           R"({"rents":[{"id_data":1,"id_stantion":2},{"id_data":2,"id_stantion":3}]})");
    std::vector<int> counts;
    DataManager* dm = MakeStore([&](DataManager& d) {
        FillSmallWorld(d);
        // Subscribed inside the designer function, because the rents are restored while MakeStore
        // runs and a later subscriber would miss them. The event passes the new length, so two
        // rents must give 1 and then 2; one call with 2 would mean that they were added in bulk.
        d.onRentCountChange.Add([&](int n) { counts.push_back(n); });
    });
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(dm->Rents[1].id_stantion, 3);
}

TEST_F(SaveTest, BranchesThatSkipOnRestartLoadComplete) {
    PlayerPrefs::SetString("save",
                           R"({"tutorial":{"Branches":[{"CurSlideOpen":2,"isComplited":false},)"
                           R"({"CurSlideClose":1},{"CurSlideOpen":2},{}],"CountMissionComplited":1}})");
    // Branch 0 counts as started through CurSlideOpen and branch 1 through CurSlideClose; either
    // one being non-zero is enough. Branch 2 was started too but lacks the skip setting, and
    // branch 3 has the setting but no progress, so neither is completed.
    DataManager* dm = MakeStore([](DataManager& d) {
        FillSmallWorld(d);
        d.Tutorial.Branches[0].isSkipIfRestart = true;
        d.Tutorial.Branches[1].isSkipIfRestart = true;
        d.Tutorial.Branches[3].isSkipIfRestart = true;
        d.WheelOfFortune.UsedCount = 2;  // no saved wheel: the designer value stays
    });
    EXPECT_TRUE(dm->Tutorial.Branches[0].isComplited);
    EXPECT_TRUE(dm->Tutorial.Branches[1].isComplited);
    EXPECT_FALSE(dm->Tutorial.Branches[2].isComplited);  // not a skipping branch
    EXPECT_FALSE(dm->Tutorial.Branches[3].isComplited);  // never started
    // Completing a skipped branch leaves its saved slide position as it was.
    EXPECT_EQ(dm->Tutorial.Branches[0].CurSlideOpen, 2);
    EXPECT_EQ(dm->Tutorial.CountMissionComplited, 1);
    EXPECT_EQ(dm->WheelOfFortune.UsedCount, 2);
}

TEST_F(SaveTest, UnreadableTextsStillCompleteTheLoadAndAreKept) {
    DataManager* good = MakeStore(FillSmallWorld);
    good->player.Gold = 999;
    good->SaveData(true);
    // Half of a genuine save makes a more telling case than an invented text: it starts well and
    // holds Gold 999, which must not reach the player below.
    const std::string real = Saved();
    DestroyStore(good);

    // Two sorts of unreadable text: broken syntax (cut off, stray bytes, a trailing comma) and
    // valid JSON whose top level is not an object. The length 11 counts 4 raw bytes and the 7
    // letters of "garbage", so that the zero byte does not end the string.
    const std::string cases[] = {
        "{",
        real.substr(0, real.size() / 2),  // cut off mid-write
        real.substr(0, real.size() - 1),
        "null",
        "[]",
        "42",
        "\"save\"",
        std::string("\xff\xfe\x00\x01garbage", 11),
        "{\"player\":{\"Gold\":5},}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        // The copy kept for the previous case must go first, or this text would be stored under a
        // higher number than 1.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("save", text);
        Log::ClearCaptured();
        bool loaded = false;
        DataManager* dm = MakeStore([&](DataManager& d) {
            FillSmallWorld(d);
            // The load runs inside MakeStore, so the subscriber has to be in place before that
            // call returns.
            d.onLoadData.Add([&] { loaded = true; });
        });
        EXPECT_TRUE(dm->_isLoad);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(dm->player.Silver, 100);  // the designer values
        // The last text contains a legible Gold of 5, yet a text that fails to parse gives nothing
        // at all; there is no partial reading.
        EXPECT_EQ(dm->player.Gold, 0);
        EXPECT_EQ(PlayerPrefs::GetString(DataManager::CorruptTextKey(1)), text);
        EXPECT_TRUE(Log::CapturedContains("DataManager: the saved state cannot be read", LogLevel::Error));
        // The next save is a valid text, and the broken one is still kept.
        dm->SaveData(true);
        Parse(Saved());
        EXPECT_EQ(PlayerPrefs::GetString(DataManager::CorruptTextKey(1)), text);
        DestroyStore(dm);
    }
}

TEST_F(SaveTest, EmptySaveIsAFreshStart) {
    PlayerPrefs::SetString("save", "");
    DataManager* dm = MakeStore(FillSmallWorld);
    EXPECT_TRUE(dm->_isLoad);
    EXPECT_EQ(dm->player.Silver, 100);
    EXPECT_FALSE(PlayerPrefs::HasKey(DataManager::CorruptTextKey(1)));
    EXPECT_FALSE(PlayerPrefs::HasKey(DataManager::kCorruptCountKey));
    EXPECT_FALSE(Log::CapturedContains("", LogLevel::Error));
}

TEST_F(SaveTest, WrongMemberKindsKeepTheRestAndTheText) {
    const std::string text =
        R"({"player":{"Gold":"lots","Silver":12,"Fuel":true,"CurrentShip":2},"ships":"none",)"
        R"("stantions":[5,{"currentLevel":1,"inventory":{"id_cargo":1}}],"tutorial":[],)"
        R"("boxes":[{"CountBox":3}]})";
    PlayerPrefs::SetString("save", text);
    // The designer values below differ from zero on purpose, so that "kept the designer's" can be
    // told from "reset to zero" for the unreadable ships, tutorial and inventory.
    DataManager* dm = MakeStore([](DataManager& d) {
        FillSmallWorld(d);
        d.ships[0].isOpen = true;
        d.Tutorial.CountMissionComplited = 4;
        d.stantions[1].Inventory = {{2, 3}};
    });
    EXPECT_TRUE(dm->_isLoad);
    EXPECT_EQ(dm->player.Gold, 0);  // the designer's (a new player's) value
    EXPECT_EQ(dm->player.Silver, 12);
    EXPECT_EQ(dm->player.Fuel, 0.0f);
    EXPECT_EQ(dm->player.CurrentShip, 2);
    EXPECT_TRUE(dm->ships[0].isOpen);  // an unreadable list reads as the designer's
    // The saved 5 is no station record, but it still takes the first place in the list. The entry
    // after it must therefore go to the second station and not slide up to the first.
    EXPECT_EQ(dm->stantions[0].currentLevel, 0);
    EXPECT_EQ(dm->stantions[1].currentLevel, 1);
    // Station 1 is split member by member: its level was readable and is applied, while its
    // inventory is an object where a list belongs, so the stock {2, 3} stays.
    ASSERT_EQ(dm->stantions[1].Inventory.size(), 1u);  // the designer's stock, not nothing
    EXPECT_EQ(dm->stantions[1].Inventory[0].id_cargo, 2);
    EXPECT_EQ(dm->Tutorial.CountMissionComplited, 4);  // not an object: not applied
    EXPECT_EQ(dm->Boxes[0].CountBox, 3);
    EXPECT_EQ(PlayerPrefs::GetString(DataManager::CorruptTextKey(1)), text);
    // The log names the member by its path, with list positions counted from 0, so that the spoilt
    // place can be found in the kept text.
    EXPECT_TRUE(Log::CapturedContains("player.Gold: expected an integer, got a text", LogLevel::Error));
    EXPECT_TRUE(Log::CapturedContains("stantions[0]: expected an object", LogLevel::Error));
    dm->SaveData(true);
    Parse(Saved());
}

// A saved member of the wrong kind or out of its range reads as what a new player starts with,
// not as zero (a player left with 0 gold, fuel and energy could not play on), and is logged.
TEST_F(SaveTest, UnreadableMembersReadAsANewPlayersValues) {
    struct Case {
        const char* text;
        const char* needle;
    };
    // 1e300 is reported as a fraction because JSON numbers written with an exponent parse as
    // floating point, whatever their value. The last row spoils two members at once, and the
    // needle looks for the message about the second.
    const Case cases[] = {
        {R"({"player":{"Gold":"lots","Fuel":400,"Energry":50}})",
         "player.Gold: expected an integer, got a text"},
        {R"({"player":{"Gold":1e300,"Fuel":400,"Energry":50}})",
         "player.Gold: expected an integer, got a fraction"},
        {R"({"player":{"Gold":99999999999,"Fuel":400,"Energry":50}})",
         "player.Gold: expected a 32-bit integer"},
        {R"({"player":{"Gold":7,"Fuel":1e300,"Energry":50}})", "player.Fuel: expected a finite number"},
        {R"({"player":{"Gold":7,"Fuel":[1],"Energry":false}})",
         "player.Energry: expected an integer, got a bool"},
    };
    // None of 25, 120 and 30 appears in the saved texts, and none is zero, so each result shows
    // whether it came from the save, from the designer or from a reset.
    auto world = [](DataManager& d) {
        FillSmallWorld(d);
        d.player.Gold = 25;
        d.player.Fuel = 120;
        d.player.Energy = 30;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("save", c.text);
        Log::ClearCaptured();
        DataManager* dm = MakeStore(world);
        const nlohmann::json saved = nlohmann::json::parse(c.text)["player"];
        auto expect = [&](const char* member, double fresh, double read) {
            // saved is const, and indexing a const json object by a key it lacks is undefined, so
            // each row above must name all three members.
            const nlohmann::json& m = saved[member];
            // A shortcut for this table and not the reader's own rule: 1e9 merely separates the
            // good numbers (at most 400) from 99999999999 and 1e300.
            const bool readable = m.is_number() && std::fabs(m.get<double>()) < 1e9;
            EXPECT_EQ(read, readable ? m.get<double>() : fresh) << member;
        };
        expect("Gold", 25, dm->player.Gold);
        expect("Fuel", 120, dm->player.Fuel);
        expect("Energry", 30, dm->player.Energy);
        EXPECT_TRUE(Log::CapturedContains(c.needle, LogLevel::Error)) << c.needle;
        EXPECT_TRUE(Log::CapturedContains("read as a new player's values", LogLevel::Error));
        // Written back as the values it read, never as zero.
        dm->SaveData(true);
        // The substituted values enter the next save, so the restart after that reads an ordinary
        // text with no problems in it.
        const DataManagerSaver back = Parse(Saved());
        EXPECT_EQ(back.player.Gold, dm->player.Gold);
        EXPECT_EQ(back.player.Energry, dm->player.Energy);
        DestroyStore(dm);
    }
}

// Every unreadable text is kept under its own key with its time; a later one never writes
// over an earlier one until the newest kCorruptKept are all that is kept; the same text met
// again (a restart before any save) is not kept twice.
TEST_F(SaveTest, EveryUnreadableTextIsKeptUnderItsOwnKey) {
    // One short session: the store loads the text and is ended at once, without a call to
    // SaveData, so each call decides what the next load will meet.
    auto boot = [&](const std::string& text) {
        PlayerPrefs::SetString("save", text);
        DestroyStore(MakeStore(FillSmallWorld));
    };
    boot("{first broken");
    // Moves the clock by one hour, which separates the two recorded times, 15:30 and 16:30.
    AdvanceSeconds(3600);
    boot(R"({"player":{"Gold":"second"}})");
    ASSERT_EQ(PlayerPrefs::GetInt(DataManager::kCorruptCountKey), 2);
    EXPECT_EQ(PlayerPrefs::GetString(DataManager::CorruptTextKey(1)), "{first broken");
    EXPECT_EQ(PlayerPrefs::GetString(DataManager::CorruptTimeKey(1)), "2026-03-14 15:30:00 UTC");
    EXPECT_EQ(PlayerPrefs::GetString(DataManager::CorruptTextKey(2)), R"({"player":{"Gold":"second"}})");
    EXPECT_EQ(PlayerPrefs::GetString(DataManager::CorruptTimeKey(2)), "2026-03-14 16:30:00 UTC");

    boot("{third");
    boot("{third");  // the same text again: already kept
    // Four boots since the start would be counted as 4 if the repeated text were stored again; 3
    // shows that it was recognised.
    EXPECT_EQ(PlayerPrefs::GetInt(DataManager::kCorruptCountKey), 3);
    // With kCorruptKept at 5 the loop adds texts 4, 5 and 6. Text 5 fills the last key and text 6
    // wraps round to key 1, over "{first broken", while keys 2 and 3 keep what they had.
    for (int i = 4; i <= DataManager::kCorruptKept + 1; ++i) boot("{text " + std::to_string(i));
    // Six texts met, five kept: the oldest made room for the newest.
    EXPECT_EQ(PlayerPrefs::GetString(DataManager::CorruptTextKey(1)), "{text 6");
    EXPECT_EQ(PlayerPrefs::GetString(DataManager::CorruptTextKey(2)), R"({"player":{"Gold":"second"}})");
    EXPECT_EQ(PlayerPrefs::GetString(DataManager::CorruptTextKey(3)), "{third");
    EXPECT_EQ(PlayerPrefs::GetString(DataManager::CorruptTextKey(DataManager::kCorruptKept)), "{text 5");
}

TEST_F(SaveTest, SavesFromALargerOrSmallerDataSetLoad) {
    auto bigWorld = [](DataManager& d) {
        FillSmallWorld(d);
        for (int i = 0; i < 5; ++i) {
            d.stantions.push_back(d.stantions[0]);
            // The records are copies of the first one, so they need ids of their own to stay
            // distinct in the data set.
            d.stantions.back().id = 100 + i;
            d.ships.push_back(d.ships[0]);
            d.ships.back().id = 100 + i;
            d.Boxes.push_back({});
            d.Capitans.push_back({});
            d.Tutorial.Branches.push_back({});
        }
        // Gives each ship a skin more than the small world does, which makes position 3 valid for
        // ships[6] below.
        for (auto& s : d.ships) s.Skins.push_back({3, "extra", 0, 1.0f, false, true});
    };
    auto tinyWorld = [](DataManager& d) {
        FillSmallWorld(d);
        d.stantions.resize(1);
        d.ships.resize(1);
        d.ships[0].Skins.resize(1);
        d.Boxes.clear();
        d.Capitans.resize(1);
        d.Tutorial.Branches.resize(11);
        d.FlagSlots.clear();
    };
    DataManager* dm = MakeStore(bigWorld);
    dm->ships[6].CurrentSkinId = 3;
    dm->player.CurrentCapitan = 6;
    dm->stantions[7].addInventoryItem(1, 3);
    // Nine stations are saved and one exists, so eight entries have nowhere to go and are passed
    // over. Captain position 6 has no captain in a list of one, falls back to 0 and is logged.
    dm = Restart(dm, tinyWorld);  // a newer, larger save on a smaller data set
    EXPECT_EQ(dm->stantions.size(), 1u);
    EXPECT_EQ(dm->player.CurrentCapitan, 0);
    EXPECT_TRUE(Log::CapturedContains("saved captain position 6 is outside the 1 captains", LogLevel::Error));
    // This save was written by the tiny store and holds a single station. The 3 units added to
    // station 7 were lost with that save, so the station starts from the designer stock again.
    dm = Restart(dm, bigWorld);  // and back
    EXPECT_EQ(dm->stantions.size(), 9u);
    EXPECT_FLOAT_EQ(dm->stantions[7].getInventoryCount(1, false), 0);  // the designer stock
    Parse(dm->GetSaveJson());
}

TEST_F(SaveTest, OutOfRangeSavedPositionsFallBackToZero) {
    // The ships have three skins, positions 0 to 2: 7 is refused, while 2 is the last valid
    // position and is kept.
    PlayerPrefs::SetString(
        "save", R"({"player":{"CurrnetCapitan":-3},"ships":[{"CurrentSkinId":7},{"CurrentSkinId":2}]})");
    DataManager* dm = MakeStore(FillSmallWorld);
    EXPECT_EQ(dm->player.CurrentCapitan, 0);
    EXPECT_EQ(dm->ships[0].CurrentSkinId, 0);
    EXPECT_EQ(dm->ships[1].CurrentSkinId, 2);
    EXPECT_EQ(dm->ships[0].getIcon(), "skin0");
    // The message says "ship 1" for ships[0], so the number in it is not the position in the list.
    EXPECT_TRUE(Log::CapturedContains(
        "DataManager: ship 1 has no skin at saved position 7 (3 skins); skin 0 is worn", LogLevel::Error));
    EXPECT_TRUE(Log::CapturedContains("saved captain position -3", LogLevel::Error));
}

TEST_F(SaveTest, StockRoundingDoesNotCreepAcrossSaves) {
    DataManager* dm = MakeStore(FillSmallWorld);
    dm->stantions[0].Inventory = {{1, 10.0f}};
    for (int i = 0; i < 5; ++i) {
        // Each pass takes 0.99 and goes through a full save and load: 10 - 5 x 0.99 = 5.05. Any
        // error made in writing, reading or rounding the stock would add up over the five passes.
        ASSERT_TRUE(dm->stantions[0].removeInventoryItem(1, 0.99f));
        dm = Restart(dm, [](DataManager& d) { FillSmallWorld(d); });
    }
    EXPECT_FLOAT_EQ(dm->stantions[0].getInventoryCount(1, false), 5.05f);
}

// ---- A save text under a machine locale that writes decimal commas ----

struct CommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds a character of value 3, meaning groups of three digits: a stream using this
    // facet prints 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Switches the C and C++ locales to German number punctuation for the test's life. glibc's
// de_DE is built into a temporary folder (the machine may have none); without localedef only
// the C++ locale moves.
class GermanLocale {
  public:
    GermanLocale() {
        // mkdtemp writes the folder's name over the X characters, so it needs a buffer it may
        // change. If it fails, dir_ stays empty and the localedef step is skipped.
        std::string tmpl = (fs::temp_directory_path() / "rivertow-locale-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
        const std::string cmd =
            "localedef -i de_DE -c -f UTF-8 '" + dir_.string() + "/de_DE.UTF-8' >/dev/null 2>&1";
        // glibc looks at LOCPATH when setlocale loads a locale, so the variable must be set before
        // the next line.
        if (!dir_.empty() && std::system(cmd.c_str()) == 0) setenv("LOCPATH", dir_.c_str(), 1);
        // setlocale returns null when the locale cannot be found and then leaves the C side
        // unchanged.
        cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        // The C++ side gets German number punctuation as a facet (an unnamed locale leaves
        // the C locale as it is).
        std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    }
    // Goes back to the classic "C" locale, not to whatever was set before. The folder is removed
    // last, when neither the locale nor LOCPATH refers to it any more.
    ~GermanLocale() {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // Tells the test whether the C side really moved; if it is false, the check of the decimal
    // comma has to be left out.
    bool cLocale = false;

  private:
    fs::path dir_;
};

TEST_F(SaveTest, FormattingIgnoresTheMachineLocale) {
    // Declared first so that it outlives all that follows: loading, saving and logging below run
    // under German punctuation.
    GermanLocale german;
    if (german.cLocale) {
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    // A reader built on strtod would stop at the point under this locale and take 0.9 for 0.
    DataManager* dm = MakeStore({}, "gamedata/gamedata.json");  // designer floats parse the same
    EXPECT_FLOAT_EQ(dm->getPlatform(4)->CargoMassK, 0.9f);
    dm->player.Fuel = 2.5f;
    dm->player.Silver = 1234567;
    dm->stantions[0].Inventory = {{1, 6.01f}};
    ASSERT_TRUE(dm->stantions[0].removeInventoryItem(1, 1));
    EXPECT_FLOAT_EQ(dm->stantions[0].getInventoryCount(1, false), 5.01f);
    dm->SaveData(true);
    const std::string text = Saved();
    EXPECT_NE(text.find("\"Fuel\":2.5,"), std::string::npos);
    // The commas in these needles are JSON separators. Output through a stream on the global
    // locale would give 1.234.567 and 5,01 here.
    EXPECT_NE(text.find("\"Silver\":1234567,"), std::string::npos);
    EXPECT_NE(text.find("\"count_cargo\":5.01,"), std::string::npos);
    DestroyStore(dm);
    dm = MakeStore({}, "gamedata/gamedata.json");
    EXPECT_EQ(dm->player.Fuel, 2.5f);
    EXPECT_EQ(dm->stantions[0].getInventoryCount(1, false), 5.01f);

    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, where std::round would
    // give 3 and 4.
    EXPECT_EQ(DM_box::Drop::RoundAmount(2.5f), 2);
    EXPECT_EQ(DM_box::Drop::RoundAmount(3.5f), 4);
    // 1500.5 minutes are 1440 for one day, 60 for one hour and half a minute, hence 1.01:00:30.
    EXPECT_EQ(TimeSpan::FromMinutes(1500.5).ToString(), "1.01:00:30");
    EXPECT_EQ(DateTime(2026, 3, 14, 9, 5, 7).ToString(), "2026-03-14 09:05:07");
    Log::ClearCaptured();
    // The id in the message must stay ungrouped; the German facet would turn it into 123.456.
    dm->getStantion(123456);
    EXPECT_TRUE(Log::CapturedContains("DataManager: stantion with id 123456 not found.", LogLevel::Error));
}

// ---- A process killed in the middle of a burst of saves ----

// The state written for save number n: every text differs, and n alone decides it.
void StateFor(DataManager& d, int n) {
    // Quarters and halves are exact in binary, so the crash test can compare these floats for
    // equality after a round trip. The list grows from 0 to 6 items with n % 7, which also varies
    // the length of the text from save to save.
    d.player.Gold = n;
    d.player.Fuel = static_cast<float>(n) * 0.25f;
    d.player.TimeInGame = static_cast<float>(n);
    d.player.StorePayedItem.assign(static_cast<std::size_t>(n % 7), "item" + std::to_string(n));
    d.stantions[0].Inventory = {{1, static_cast<float>(n % 50) + 0.5f}};
    d.Tutorial.Branches[0].CurSlideOpen = n;
}

// Runs in the forked child and ends by the parent's kill or by _exit, which skips the exit
// handlers and test framework state inherited from the parent. The codes 3 and 4 tell a failed
// open from a failed report.
[[noreturn]] void SaveBurst(const std::string& prefsPath, int reportFd) {
    engine::Log::SetConsole(false);
    if (!PlayerPrefs::Open(prefsPath)) _exit(3);
    engine::Engine eng;
    auto* go = engine::GameObject::Create("GDPR");
    // Held inactive until the data file name and the world are set, because the load happens on
    // activation.
    go->SetActive(false);
    auto* dm = go->AddComponent<DataManager>();
    dm->dataFile = "";
    FillSmallWorld(*dm);
    go->SetActive(true);  // the restart: reads the last save
    // Counts on from the save just read, since Gold carries the number of the save. Across all
    // writers the numbers therefore form one rising series.
    for (int n = dm->player.Gold + 1;; ++n) {
        StateFor(*dm, n);
        dm->SaveData(true);
        // Reported after SaveData has returned, so a number the parent receives stands for a
        // finished save. A write this small to a pipe is atomic, so the parent never gets half a
        // number.
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

TEST(SaveCrashTest, EveryRestartReadsACompleteSaveThatWasWritten) {
    // Closed before the fork so that the child opens the file for itself; the parent opens it only
    // after a writer has ended.
    PlayerPrefs::Close();
    std::string tmpl = (fs::temp_directory_path() / "rivertow-savecrash-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    const std::string prefs = (dir / "prefs.db").string();

    int committed = 0;  // the last save the writer reported done
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            // Does not return, so the child can never run on into the parent's part of the loop.
            SaveBurst(prefs, fds[1]);
        }
        // The parent must give up its copy of the write end. While it stayed open, read would
        // never report the end of the pipe, and the draining loop below would hang once the writer
        // was dead.
        close(fds[1]);
        // Let the writer finish 1 to 6 saves, then kill it at a varied point of the next one.
        int n = 0;
        // want runs from 1 to 6 with the round. If the writer ends early, read returns 0 and the
        // loop stops instead of waiting.
        for (int want = 1 + round % 6; want > 0 && read(fds[0], &n, sizeof n) == sizeof n; --want)
            committed = n;
        volatile std::uint64_t spin = 0;
        // A delay that differs from round to round: round 0 gives no steps, round 1 gives 7919 %
        // 89 = 87, so 435000 steps. spin is volatile so that the compiler cannot drop the loop.
        for (std::uint64_t i = 0, end = (round * 7919u % 89u) * 5000u; i < end; ++i) spin = spin + i;
        kill(pid, SIGKILL);
        int status = 0;
        // Once the writer has ended no more reports can arrive, so the loop below can empty the
        // pipe up to the last number sent.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        while (read(fds[0], &n, sizeof n) == sizeof n) committed = n;
        close(fds[0]);

        ASSERT_TRUE(PlayerPrefs::Open(prefs));
        const std::string text = PlayerPrefs::GetString("save");
        // A kept text would mean that some writer found an unreadable save when it started, in
        // this round or an earlier one, as the prefs file lives through all rounds.
        EXPECT_FALSE(PlayerPrefs::HasKey(DataManager::CorruptTextKey(1)));
        EXPECT_FALSE(PlayerPrefs::HasKey(DataManager::kCorruptCountKey));
        PlayerPrefs::Close();
        DataManagerSaver s;
        const auto r = DataManagerSaver::FromJson(text, s);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(s.ToJson(), text);  // complete, in the writer's own form
        const int g = s.player.Gold;
        // With 5 reported, the kill may fall before save 6 is stored, which leaves 5, or between
        // storing 6 and reporting it, which leaves 6. Anything lower would be a lost save.
        EXPECT_TRUE(g == committed || g == committed + 1) << "gold " << g << " committed " << committed;
        // The whole text is the one written for save g.
        EXPECT_EQ(s.player.Fuel, static_cast<float>(g) * 0.25f);
        EXPECT_EQ(s.player.StorePayedItem.size(), static_cast<std::size_t>(g % 7));
        ASSERT_EQ(s.stantions[0].inventory.size(), 1u);
        EXPECT_EQ(s.stantions[0].inventory[0].count_cargo, static_cast<float>(g % 50) + 0.5f);
        EXPECT_EQ(s.tutorial.Branches[0].CurSlideOpen, g);
        committed = g;  // the next writer goes on from what it reads
    }
    // Each round waits for at least one new save and the numbers go on from round to round, so 100
    // rounds reach at least 100.
    EXPECT_GE(committed, 100);
    fs::remove_all(dir);
}

}  // namespace
