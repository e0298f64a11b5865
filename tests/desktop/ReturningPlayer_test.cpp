// A returning player's screens in a real window: Xvfb stands in for the display, a new
// player's save (written by a short headless start) is changed into that of a player who has
// done the tutorial and has no prompt due, and scripted clicks go from the menu into the shop,
// back, onto the map and into the timber mill's station window. The screens a new player's
// first delivery does not reach (the shop, the map with its station names, the station window)
// must show what they are for and draw every picture from its file: none falls back to a
// placeholder square.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "DesktopRig.h"
#include "platform/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;
using desktoptest::quote;
using Json = nlohmann::json;

// Every tutorial branch done; enough energy that the low-energy prompt stays shut, the flag
// boosters handed out and spent, today's free spin and fuel port runs used and adverts bought
// off, so no window opens over the menu or the map by itself.
bool MakeReturningPlayer(const fs::path& db, std::string& why) {
    if (!engine::PlayerPrefs::Open(db.string())) return why = "cannot open " + db.string(), false;
    Json save = Json::parse(engine::PlayerPrefs::GetString("save"), nullptr, false);
    if (save.is_discarded() || !save.contains("tutorial")) {
        engine::PlayerPrefs::Close();
        return why = "the first start wrote no save", false;
    }
    for (Json& b : save["tutorial"]["Branches"]) b["isComplited"] = true;
    Json& p = save["player"];
    p["Energry"] = 80;
    p["IsFlagsAccrued"] = true;
    p["NoAds"] = true;
    p["CountStartFuel"] = 0;
    for (Json& slot : save["flagSlots"]) slot["Count"] = 0;
    save["wheelOfFortune"]["UsedCount"] = 99;
    engine::PlayerPrefs::SetString("save", save.dump());
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    return true;
}

struct Report {
    Json j;
    bool Load(const fs::path& file) {
        std::ifstream f(file);
        if (!f) return false;
        j = Json::parse(f, nullptr, false);
        return !j.is_discarded();
    }
    bool Shows(const std::string& source, const std::string& text) const {
        for (const Json& it : j["items"])
            if (it["source"].get<std::string>().rfind(source, 0) == 0 &&
                it["text"].get<std::string>() == text)
                return true;
        return false;
    }
    std::string Placeholders() const {
        std::string which;
        for (const Json& it : j["items"])
            if (it.value("placeholder", false)) which += " " + it["source"].get<std::string>();
        return which;
    }
};

// Design pixels of a 1080 x 1920 screen, upward from the bottom-left; frames at 1/90 s.
const char* kScript = R"({"events": [
  {"frame": 1000, "click": [540, 1100]},
  {"frame": 1200, "click": [540, 80]},
  {"frame": 1400, "click": [540, 1270]},
  {"frame": 1900, "click": [690, 370]}
]})";

TEST(DesktopWindow, AReturningPlayerSeesTheShopTheMapAndAStationWindowDrawnFromTheirPictures) {
    const std::string xvfb = desktoptest::findOnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";

    const fs::path dir = desktoptest::scratch("returning_player");
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string env = "ASAN_OPTIONS=" + quote(std::string(asan ? asan : "") + ":detect_leaks=0") + " ";
    const std::string game = quote(RIVERTOW_BIN) + " --data " + quote(RIVERTOW_DATA_DIR) + " --save-dir " +
                             quote(dir.string()) + " --log-level warning";
    const std::string first =
        env + game + " --headless --frames 120 > " + quote((dir / "first.txt").string()) + " 2>&1";
    ASSERT_EQ(std::system(first.c_str()), 0) << first;
    std::string why;
    ASSERT_TRUE(MakeReturningPlayer(dir / "prefs.db", why)) << why;

    desktoptest::Xvfb server;
    ASSERT_TRUE(server.Start(xvfb)) << "Xvfb did not start";
    { std::ofstream(dir / "play.json") << kScript; }
    auto shot = [&](const char* name) { return (dir / name).string(); };
    const std::string cmd =
        env + "DISPLAY=" + server.display() + " " + game +
        " --window 360x640 --no-sound --no-time-server --fixed-dt 0.0111111 --frames 2200 --script " +
        quote((dir / "play.json").string()) + " --capture 900:" + quote(shot("menu.bmp")) +
        " --capture 1150:" + quote(shot("shop.bmp")) + " --capture 1850:" + quote(shot("map.bmp")) +
        " --capture 2150:" + quote(shot("station.bmp")) + " > " + quote((dir / "out.txt").string()) + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream out(dir / "out.txt");
    const std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    ASSERT_EQ(rc, 0) << cmd << "\n" << printed.substr(printed.size() > 4000 ? printed.size() - 4000 : 0);

    struct Screen {
        const char* file;
        const char* source;  // an object the screen is for, and a text it shows
        const char* text;
    } screens[] = {{"menu.bmp", "MenuWindows/General/PlayButton", "Play"},
                   {"shop.bmp", "MenuWindows/ShopWindow", "Shop"},
                   {"map.bmp", "Stantions/St_1/Canvas/Name", "Kedrovy timber mill"},
                   {"station.bmp", "MapWindows/Inventory/Header/Name", "Kedrovy timber mill"}};
    for (const Screen& s : screens) {
        Report r;
        ASSERT_TRUE(r.Load(shot(s.file) + ".draws.json")) << s.file;
        EXPECT_TRUE(r.Shows(s.source, s.text))
            << s.file << " does not show \"" << s.text << "\" in " << s.source;
        EXPECT_EQ(r.j.value("placeholders", -1), 0) << s.file << " drew placeholders:" << r.Placeholders();
    }
    if (!HasFailure())
        fs::remove_all(dir);
    else
        ADD_FAILURE() << "captures kept in " << dir;
}

}  // namespace
