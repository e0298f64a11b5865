// Remote documents applied to the store: a good document, documents rejected whole (nothing
// changes), entries rejected alone (their siblings still apply), the port limits, the reward
// list rule, and where the desktop reads a document from.
#include "services/RemoteConfigScript.h"

#include <fmt/format.h>

#include <string>

#include "platform/Http.h"
#include "support/StoreRig.h"

namespace {

using rivertow::BankType;
using rivertow::DataManager;
using rivertow::RemoteConfigScript;

// A power station (id 3) with two levels, two cargos, one box, one offer and one
// gold-for-adverts entry (ID 7, two adverts for its reward).
void SmallWorld(DataManager& d) {
    // Ids 1 and 2 are the only cargos; the entries naming 42 or 99 rely on that.
    rivertow::DM_cargo logs, coal;
    logs.id = 1;
    coal.id = 2;
    d.cargos = {logs, coal};
    rivertow::DM_stantion aes;
    aes.id = 3;
    aes.levels.resize(2);
    aes.levels[0].id = 0;
    aes.levels[1].id = 1;
    // Level 1 starts claimed and level 0 unclaimed, so a document that sends the opposite for both
    // shows whether the player's state survives.
    aes.levels[1].rewards.isClaim = true;
    aes.levels[0].price = {{1, 10}};
    d.stantions = {aes};
    // Stage entries of a document carry a level id and no station; they land on the levels of this
    // station.
    d.id_stantion_aes = 3;
    // One box makes index 0 the only valid one, so both 1 and -1 fall outside.
    d.Boxes.resize(1);
    rivertow::DM_Offer offer;
    offer.ID = "starter";
    offer.DiscountPercent = 10;
    offer.m_Rewards = {{BankType::Gold, 5}};
    d.Offers = {offer};
    rivertow::DM_AdsGold gold;
    gold.ID = 7;
    // Two adverts per reward set the least length of a sequence: one advert is too short, three
    // are accepted.
    gold.CountToReward = 2;
    gold.AdsVideoSequence = {rivertow::AdsVideoType::Reward, rivertow::AdsVideoType::Reward};
    d.AdsGold = {gold};
}

// What a document may change, as one text: equal texts mean nothing changed.
std::string Fingerprint(const DataManager& d) {
    // Lists go in by their length and not their content, so a test that cares about the values
    // inside has to check them itself. The port limits come last, as "port energy fuel", and the
    // test of single entries replaces that piece by its exact text.
    std::string s;
    for (const auto& o : d.Offers)
        s += fmt::format("offer {} {} {} {} {} {} {};", o.ID, o.DiscountPercent, o.AvailableTime,
                         o.PeriodStartTime, o.PeriodEndTime, o.m_IsAvailable, o.m_Rewards.size());
    for (const auto& l : d.stantions[0].levels)
        s += fmt::format("level {} {} {} {} {};", l.id, l.price.size(), l.rewards.Gold, l.rewards.isClaim,
                         l.AdsRewards.size());
    for (const auto& c : d.cargos) s += fmt::format("cargo {} {};", c.id, c.CraftPrice);
    for (const auto& g : d.AdsGold) s += fmt::format("gold {} {};", g.ID, g.AdsVideoSequence.size());
    s += fmt::format("port {} {}", d.PortEnergyAdsMaxCount, d.PortFuelAdsMaxCount);
    return s;
}

class RemoteConfigTest : public ::testing::Test, public rigs::StoreRig {
  protected:
    void SetUp() override {
        StartEngine();
        // The store is filled before the component is created, so the script can find it and hold
        // it in m_Data.
        MakeStore(SmallWorld);
        script = engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigScript>();
    }
    // The transport is static, so each test hands back the default one.
    void TearDown() override { engine::Http::UseWallClockServer(); }
    RemoteConfigScript* script = nullptr;
};

TEST_F(RemoteConfigTest, AGoodDocumentChangesEveryKindOfRecord) {
    // Everything below reads the store directly, which tells nothing unless the script writes to
    // this same store.
    ASSERT_EQ(script->m_Data.get(), store);
    // The entries are chosen to be telling: cargo 2 comes twice with different prices, each
    // level's isClaim is the opposite of the stored one, and the fuel limit is 0, which is a value
    // and not a missing key.
    const auto report = script->CheckData(R"({
      "Offers": [{"ID": "starter", "StartTime": 100, "EndTime": 200, "Discount": 35, "AvailableTime": 90,
                  "m_Rewards": [{"Type": 0, "Value": 50}, {"Type": 5, "Value": 1}], "IsAvailable": true}],
      "Stages": [{"ID": 0, "Price": [{"id_cargo": 2, "countCargo": 40}],
                  "Rewards": {"Gold": 9, "Silver": 1, "Energy": 2, "Box": 0, "countBox": 1, "isClaim": true},
                  "AdsRewards": [{"RewardType": 1, "RewardValue": 4}]},
                 {"ID": 1, "Price": [], "Rewards": {"Gold": 3, "isClaim": false}, "AdsRewards": []}],
      "Cargos": [{"ID": 2, "CraftPrice": 11}, {"ID": 2, "CraftPrice": 12}],
      "BoxShop": [{"ID": "7", "Sequence": [0, 1, 0]}],
      "PortEnergyAdsCount": 5, "PortFuelAdsCount": 0})");
    EXPECT_TRUE(report.accepted);
    // The repeated cargo is not reported either; a duplicate counts as a later change, not as a
    // bad entry.
    EXPECT_TRUE(report.rejected.empty());
    const auto& o = store->Offers[0];
    EXPECT_EQ(o.DiscountPercent, 35);
    EXPECT_EQ(o.PeriodStartTime, 100);
    EXPECT_EQ(o.PeriodEndTime, 200);
    EXPECT_FLOAT_EQ(o.AvailableTime, 90);
    EXPECT_TRUE(o.m_IsAvailable);
    ASSERT_EQ(o.m_Rewards.size(), 2u);
    // The document gives currencies as the numbers of BankType: 5 is read as Box, and 1 further
    // down as Gold.
    EXPECT_EQ(o.m_Rewards[1].Type, BankType::Box);
    const auto& levels = store->stantions[0].levels;
    ASSERT_EQ(levels[0].price.size(), 1u);
    EXPECT_EQ(levels[0].price[0].id_cargo, 2);
    EXPECT_EQ(levels[0].rewards.Gold, 9);
    // Whether a reward was claimed stays the player's: neither side of the document wins.
    EXPECT_FALSE(levels[0].rewards.isClaim);
    EXPECT_TRUE(levels[1].rewards.isClaim);
    EXPECT_EQ(levels[0].AdsRewards.at(0).RewardType, BankType::Gold);
    EXPECT_EQ(store->getCargo(2)->CraftPrice, 12);  // the later entry wins
    // The document names the entry by the text "7" and the store by the number 7; the two are
    // matched.
    EXPECT_EQ(store->AdsGold[0].AdsVideoSequence.size(), 3u);
    EXPECT_EQ(store->PortEnergyAdsMaxCount, 5);
    EXPECT_EQ(store->PortFuelAdsMaxCount, 0);
    // The applied document becomes the default one.
    EXPECT_EQ(script->m_DefaultConfig.Cargos.size(), 2u);
    // The search text has no space after the colon, because the document is written out in compact
    // form.
    EXPECT_NE(script->SetDefaultData().at("remote_config").find("\"CraftPrice\":12"), std::string::npos);
}

// Many of these put a valid change, such as a fuel limit of 9, beside the broken part. If values
// were written while the document was still being read, that change would show up in the
// fingerprint.
TEST_F(RemoteConfigTest, ADocumentThatCannotBeReadChangesNothing) {
    const char* cases[] = {
        "{\"Cargos\": [{\"ID\": 2, \"CraftPrice\": 11}",                                // cut short
        "[1, 2]",                                                                       // not an object
        R"({"Cargos": {"ID": 2}, "PortFuelAdsCount": 9})",                              // not an array
        R"({"Cargos": [{"ID": 2, "CraftPrice": "11"}], "PortFuelAdsCount": 9})",        // a text price
        R"({"Offers": [{"ID": 5, "Discount": 20}], "PortFuelAdsCount": 9})",            // a number id
        R"({"Offers": [{"ID": "starter", "m_Rewards": [{"Type": 17, "Value": 1}]}]})",  // no such currency
        R"({"BoxShop": [{"ID": "7", "Sequence": [0, 1, 2]}], "PortFuelAdsCount": 9})",  // no such advert
        R"({"Cargos": [{"ID": 2, "CraftPrice": 1e40}], "PortFuelAdsCount": 9})",        // out of range
        R"({"Stages": [{"ID": 0, "Rewards": [1]}], "PortFuelAdsCount": 9})",            // not an object
        R"({"PortEnergyAdsCount": true, "Cargos": [{"ID": 2, "CraftPrice": 11}]})",     // a flag limit
        R"({"PortEnergyAdsCount": 4.5e12})",                                            // no int
    };
    // One fingerprint serves all the cases: none of them may change the store, so it stays the
    // right reference.
    const std::string before = Fingerprint(*store);
    for (const char* doc : cases) {
        // Without this the message of an earlier case would satisfy the check for the current one.
        engine::Log::ClearCaptured();
        const auto report = script->CheckData(doc);
        EXPECT_FALSE(report.accepted) << doc;
        EXPECT_EQ(Fingerprint(*store), before) << doc;
        EXPECT_TRUE(engine::Log::CapturedContains("document rejected", engine::LogLevel::Error)) << doc;
        // A rejected document must not become the default one either.
        EXPECT_TRUE(script->m_DefaultConfig.Cargos.empty()) << doc;
    }
    // An empty text is no document at all: nothing changes and nothing is logged as an error.
    engine::Log::ClearCaptured();
    // The empty text is checked apart from the cases above because they expect an error in the
    // log.
    EXPECT_TRUE(script->CheckData("").rejected.empty());
    EXPECT_FALSE(engine::Log::CapturedContains("RemoteConfig", engine::LogLevel::Error));
}

struct EntryCase {
    const char* name;
    // A bare member without the outer braces; the loop adds them together with the port limit.
    const char* doc;  // one bad entry, sent beside a good port limit
};

TEST_F(RemoteConfigTest, ABadEntryIsRejectedAloneAndItsSiblingsApply) {
    // Each entry breaks one rule against SmallWorld: "07" is not the text of id 7, one advert is
    // fewer than the two needed, and box 1 lies past a list of one. The last entry is a single
    // limit, rejected while the other limit still applies.
    const EntryCase cases[] = {
        {"unknown offer", R"("Offers": [{"ID": "nope", "Discount": 20}])"},
        {"negative discount", R"("Offers": [{"ID": "starter", "Discount": -5}])"},
        {"discount over 100", R"("Offers": [{"ID": "starter", "Discount": 150}])"},
        {"negative offer time", R"("Offers": [{"ID": "starter", "AvailableTime": -1}])"},
        {"negative offer reward",
         R"("Offers": [{"ID": "starter", "m_Rewards": [{"Type": 1, "Value": -3}]}])"},
        {"unknown level", R"("Stages": [{"ID": 9, "Rewards": {"Gold": 1}}])"},
        {"negative price", R"("Stages": [{"ID": 0, "Price": [{"id_cargo": 1, "countCargo": -1}]}])"},
        {"unknown cargo in price", R"("Stages": [{"ID": 0, "Price": [{"id_cargo": 99, "countCargo": 1}]}])"},
        {"negative stage reward", R"("Stages": [{"ID": 0, "Rewards": {"Silver": -10}}])"},
        {"box outside the list", R"("Stages": [{"ID": 0, "Rewards": {"Box": 1, "countBox": 1}}])"},
        {"negative box index", R"("Stages": [{"ID": 0, "Rewards": {"Box": -1}}])"},
        {"negative advert reward",
         R"("Stages": [{"ID": 0, "AdsRewards": [{"RewardType": 0, "RewardValue": -2}]}])"},
        {"unknown cargo", R"("Cargos": [{"ID": 42, "CraftPrice": 3}])"},
        {"negative craft price", R"("Cargos": [{"ID": 1, "CraftPrice": -3}])"},
        {"sequence id with a zero", R"("BoxShop": [{"ID": "07", "Sequence": [1, 1]}])"},
        {"sequence too short", R"("BoxShop": [{"ID": "7", "Sequence": [1]}])"},
        {"negative port limit", R"("PortFuelAdsCount": -1)"},
    };
    for (const EntryCase& c : cases) {
        // An accepted document moves the energy limit from 3 to 7, so every case starts from a new
        // store; otherwise the search for "port 3 " below would find nothing.
        StopEngine();
        StartEngine();
        MakeStore(SmallWorld);
        script = engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigScript>();
        const std::string before = Fingerprint(*store);
        engine::Log::ClearCaptured();
        const auto report = script->CheckData(std::string("{") + c.doc + R"(, "PortEnergyAdsCount": 7})");
        // A bad entry does not make the document a rejected one: it is still accepted, and the
        // entry is listed in the report.
        EXPECT_TRUE(report.accepted) << c.name;
        EXPECT_EQ(report.rejected.size(), 1u) << c.name;
        EXPECT_TRUE(engine::Log::CapturedContains("rejected", engine::LogLevel::Error)) << c.name;
        std::string expected = before;
        // The seven characters of "port 3 " are swapped for the new limit, and the rest of the
        // text must stay equal. The 3 is the limit a new store starts with; if that changes, find
        // returns npos and replace throws.
        expected.replace(expected.find("port 3 "), 7, "port 7 ");
        EXPECT_EQ(Fingerprint(*store), expected) << c.name;
    }
}

TEST_F(RemoteConfigTest, PortLimitsAreWrittenOnlyWhenGiven) {
    // Both values differ from each other and from the starting limit of 3, so a reset to the
    // default would be noticed.
    store->PortEnergyAdsMaxCount = 4;
    store->PortFuelAdsMaxCount = 6;
    // The document is valid but names neither limit, and a missing key must not be read as 0.
    script->CheckData(R"({"Cargos": []})");
    EXPECT_EQ(store->PortEnergyAdsMaxCount, 4);
    EXPECT_EQ(store->PortFuelAdsMaxCount, 6);
    script->CheckData(R"({"PortFuelAdsCount": 2})");
    EXPECT_EQ(store->PortEnergyAdsMaxCount, 4);
    EXPECT_EQ(store->PortFuelAdsMaxCount, 2);
}

TEST_F(RemoteConfigTest, AnAbsentRewardListKeepsTheOffersAndAnEmptyOneEmptiesThem) {
    // The discount is sent along to prove that the entry was applied, and that the reward was kept
    // on purpose and not because the entry was dropped.
    script->CheckData(R"({"Offers": [{"ID": "starter", "Discount": 20}]})");
    EXPECT_EQ(store->Offers[0].m_Rewards.size(), 1u);
    EXPECT_EQ(store->Offers[0].DiscountPercent, 20);
    script->CheckData(R"({"Offers": [{"ID": "starter", "Discount": 20, "m_Rewards": []}]})");
    EXPECT_TRUE(store->Offers[0].m_Rewards.empty());
}

TEST(RemoteConfigUrl, OnlyTheLoopbackHostIsAccepted) {
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8080/config.json", true},
        {"http://localhost/config", true},
        {"HTTP://LocalHost:9000", true},
        {"http://[::1]:8080/c", true},
        {"https://127.0.0.1/config", false},  // the loopback needs no certificate: plain http only
        {"http://127.0.0.1.example.com/", false},
        {"http://127.0.0.1@example.com/", false},
        {"http://example.com/?host=127.0.0.1", false},
        {"http://[::1", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(RemoteConfigScript::IsLoopbackUrl(url), ok) << url;
}

TEST(RemoteConfigDesktop, TheDocumentIsReadFromALoopbackUrlOnly) {
    rigs::StoreRig rig;
    rig.StartEngine();
    // Collects the address of every request; an empty list is the proof that a refused address
    // never reached the network layer.
    std::vector<std::string> asked;
    engine::Http::SetTransport(
        [&](const engine::HttpRequest& r) {
            asked.push_back(r.url);
            engine::HttpResponse res;
            res.ok = true;
            res.status = 200;
            res.body = R"({"Cargos": [{"ID": 1, "CraftPrice": 5}]})";
            return res;
        },
        true);
    // The object is inactive while the address is set, because activation is what starts the
    // reading.
    auto make = [&](const std::string& url) {
        auto* go = engine::GameObject::Create("RemoteConfig");
        go->SetActive(false);
        auto* s = go->AddComponent<RemoteConfigScript>();
        s->m_DocumentUrl = url;
        go->SetActive(true);
        return s;
    };
    rig.MakeStore(SmallWorld);
    // The steps that follow give a request time to go out, so the empty list afterwards means
    // refused and not merely late.
    make("http://example.com/config.json");  // refused before any request
    rig.Step(2);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(engine::Log::CapturedContains("not a loopback address", engine::LogLevel::Error));
    make("http://127.0.0.1:8711/config.json");
    rig.Step(2);
    // One request in total: the first script does not try again while the second one reads its
    // document.
    ASSERT_EQ(asked.size(), 1u);
    // The price 5 comes from the body returned above, so the answer went all the way into the
    // store.
    EXPECT_EQ(rig.store->getCargo(1)->CraftPrice, 5);
    // The transport function refers to the local list, so it must be replaced before the list goes
    // out of scope.
    engine::Http::UseWallClockServer();
}

}  // namespace

namespace {

TEST(RemoteConfigDesktop, TheDocumentFileOfTheSceneOrTheCommandLineIsRead) {
    rigs::StoreRig rig;
    rig.StartEngine();
    rig.MakeStore(SmallWorld);
    // Same pattern as for the address: the file name has to be in place before activation. No step
    // follows these calls, since the file is read during activation itself.
    auto make = [&](const std::string& file) {
        auto* go = engine::GameObject::Create("RemoteConfig");
        go->SetActive(false);
        auto* s = go->AddComponent<RemoteConfigScript>();
        s->m_DocumentFile = file;
        go->SetActive(true);
        return s;
    };
    // The shipped sample, relative to the data folder: its festival is not in this world, its
    // port limits are.
    make("remote/festival.json");
    // 4 differs from the starting limit of 3, so it can only come from the sample.
    EXPECT_EQ(rig.store->PortEnergyAdsMaxCount, 4);
    EXPECT_TRUE(engine::Log::CapturedContains("offer \"river_festival\" rejected", engine::LogLevel::Error));
    // A file named on the command line is taken as given; a missing one is logged.
    const std::string missing = "/nonexistent/remote.json";
    // The path is static and applies to scripts made after this; the one below has no file of its
    // own, so this is its only source.
    RemoteConfigScript::desktopDocument = missing;
    make("");
    EXPECT_TRUE(
        engine::Log::CapturedContains("cannot read the document file " + missing, engine::LogLevel::Error));
    // Left set, the path would be picked up by scripts in later tests.
    RemoteConfigScript::desktopDocument.clear();
    // The failed read leaves the limit that the sample had applied.
    EXPECT_EQ(rig.store->PortEnergyAdsMaxCount, 4);
}

}  // namespace
