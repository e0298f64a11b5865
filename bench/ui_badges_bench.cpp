// The menu's attention badges and interface effects (the menu test scene with the data store,
// the audio manager and the real-time ticker). Target: a menu frame within 0.5 ms.
//
//   MenuFrameBadgesEffects  one frame of the menu with a badge of every condition, each shown and
//                           checking every frame (the worst case: the shipped badges check once
//                           a second), the menu's glints (coin, star, energy) and shine line
//                           cycling, and its flip-book playing; with the material glint on a
//                           button, a prize's glares, an offer's rays, a flag's boost breathing,
//                           the wheel button's spin and fireworks bursting over a prompt
#include <benchmark/benchmark.h>

#include <memory>

#include "core/DataManager.h"
#include "core/Scene_manager.h"
#include "core/UnscaledTimeController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/MenuBenchRig.h"
#include "support/WindowsRig.h"
#include "ui/AnimPropertyBust.h"
#include "ui/AnimPropertyCaptainOffer.h"
#include "ui/AnimPropertyCoin.h"
#include "ui/AnimPropertyEnergy.h"
#include "ui/AnimPropertyFirework.h"
#include "ui/AnimPropertyFortuneButton.h"
#include "ui/AnimPropertyGlitter.h"
#include "ui/AnimPropertyGlitterLine.h"
#include "ui/AnimPropertyManyGlare.h"
#include "ui/AnimPropertyStar.h"
#include "ui/NoticeUniversal.h"
#include "ui/VideoPlayer.h"

namespace {

using namespace engine;
using rivertow::DataNoticeType;

// Builds one menu scene that carries all the measured badges and effects at once, then times its
// frames. The constructor fills the player data first, loads the menu, adds the badges and the
// flip-book, and hands over to AddLoopEffects for the effects of other screens. The benchmark
// checks that enough of it is really showing, then in each iteration restarts finished fireworks
// and runs one frame. The badge list and the firework pointer are the state the two share; both
// point at objects living in the scene, so they hold only while the engine runs.
struct BadgedMenu : rigs::MenuBenchEngine {
    std::vector<rivertow::NoticeUniversal*> badges;

    BadgedMenu() {
        GameObject::Create("Ticker")->AddComponent<rivertow::UnscaledTimeController>();
        // Everything the badges look for is there.
        dm->player.Silver = dm->player.Gold = 100000;
        dm->player.Expirience = 100000;
        dm->player.Fuel = 500;
        dm->player.Energy = 30;
        dm->player.EnergyQuestShowTime = rivertow::DateTime::Now();
        for (auto& b : dm->Boxes) b.CountBox = 1;
        for (auto& b : dm->Tutorial.Branches) b.isComplited = true;
        for (auto& f : dm->FlagSlots) f.Count = 1;
        dm->GoldSkillUpgradeble = true;
        Instantiate("ui/AudioManager");
        // Loaded only after the player data, the ticker and the audio manager are in place, so the
        // menu's objects find them from their first frame.
        SceneManager::LoadScene("MenuWindowsTest");
        // One second of game time for the menu to start up, before the window tree is looked up by
        // path.
        for (int i = 0; i < 60; ++i) eng->Frame(1.0f / 60);
        Transform* general = GameObject::Find("MenuWindows/General")->transform();
        // Starts at 1, so the value 0 gets no badge, and FlagAvailable is the last one included. A
        // condition added to the enum after it would need this bound moved.
        for (int t = 1; t <= static_cast<int>(DataNoticeType::FlagAvailable); ++t) {
            GameObject* b = SceneLoader::InstantiatePrefab("ui/Badge", general, nullptr, 0);
            auto* n = b->GetComponent<rivertow::NoticeUniversal>();
            n->m_DataNoticeType = static_cast<DataNoticeType>(t);
            // Replaces the prefab's interval. Zero makes the badge look at the data in each frame,
            // which is the load to be measured.
            n->m_CheckDataTimer = 0;
            badges.push_back(n);
        }
        // The menu's flip-book, as the menu scene places it beside the windows.
        GameObject* paddle = GameObject::Create("Paddle", general);
        // Kept inactive until the display, the pictures and the rate are set, so the player is
        // never active half filled.
        paddle->SetActive(false);
        auto* video = paddle->AddComponent<rivertow::VideoPlayer>();
        video->Display = paddle->AddComponent<Image>();
        // Eight pictures, video_paddle_0 to video_paddle_7; at 12 a second one pass takes 8 / 12,
        // about 0.67 s.
        for (int i = 0; i < 8; ++i)
            video->Frames.push_back(Sprites::Find("video_paddle_" + std::to_string(i)));
        video->FPS = 12;
        paddle->SetActive(true);
        AddLoopEffects(general);
        for (int i = 0; i < 10; ++i) eng->Frame(1.0f / 60);
    }

    // Makes a child object with an 80 by 80 image and returns the image. The scene holds the
    // object; callers that need the object or its rectangle go through gameObject().
    static Image* Piece(const char* name, GameObject* parent, const char* sprite) {
        auto* img = GameObject::Create(name, parent->transform())->AddComponent<Image>();
        img->set_sprite(sprite);
        RectTransform::Of(img->gameObject())->set_sizeDelta({80, 80});
        return img;
    }
    // The effects of the other screens, gathered on the menu so one frame carries them all.
    void AddLoopEffects(Transform* general) {
        GameObject* holder = GameObject::Create("Effects", general);
        // The whole group is built switched off, because the components below get their images and
        // lists only after they are added. The last step turns the holder on, and all of them
        // start complete.
        holder->SetActive(false);
        holder->AddComponent<Button>();  // the glint's parent button
        Image* face = Piece("GlintFace", holder, "fx_wheel");
        auto* glint = face->gameObject()->AddComponent<rivertow::AnimPropertyGlitter>();
        glint->image = face;

        auto* glares = GameObject::Create("Glares", holder->transform())
                           ->AddComponent<rivertow::AnimPropertyManyGlare>();
        glares->Contour = Piece("Contour", glares->gameObject(), "fx_soft_glow");
        for (int i = 0; i < 5; ++i) {
            rivertow::AnimPropertyManyGlare::Glare g;
            g.GlareImage = Piece("Glare", glares->gameObject(), "fx_glare");
            // The start x runs -100, -50, 0, 50, 100 and the end x is its mirror, so each glare
            // crosses the centre from top to bottom: number 1 goes from (-50, 60) to (50, -60).
            g.PosOne = {-100.0f + 50 * i, 60};
            g.PosTwo = {100.0f - 50 * i, -60};
            glares->m_Glare.push_back(g);
        }
        auto* rays = GameObject::Create("Rays", holder->transform())
                         ->AddComponent<rivertow::AnimPropertyCaptainOffer>();
        for (int i = 0; i < 8; ++i) {
            rivertow::CORaysData r;
            r.Image = Piece("Ray", rays->gameObject(), "fx_ray");
            // Eight rays 45 degrees apart, turned by 14: 14, 59, 104 and so on up to 329.
            r.Rotate = {0, 0, 45.0f * i + 14};
            r.Scale = {1.3f, 1.3f, 1};
            rays->m_RaysData.push_back(r);
        }
        auto* bust =
            GameObject::Create("Boost", holder->transform())->AddComponent<rivertow::AnimPropertyBust>();
        bust->_bustZonesFade = Piece("Zone", bust->gameObject(), "fx_soft_glow");
        bust->_arrowUpFade = Piece("Up", bust->gameObject(), "fx_boost_arrow");
        // The fading image and the moving object are the same arrow, so both animations act on one
        // object.
        bust->_arrowUpMove = bust->_arrowUpFade->gameObject();
        auto* wheel = GameObject::Create("Wheel", holder->transform())
                          ->AddComponent<rivertow::AnimPropertyFortuneButton>();
        wheel->m_BackgrountRT =
            RectTransform::Of(Piece("Face", wheel->gameObject(), "fx_wheel")->gameObject());
        wheel->m_ArrowRT =
            RectTransform::Of(Piece("Pointer", wheel->gameObject(), "fx_wheel_pointer")->gameObject());

        GameObject* fwGo = GameObject::Create("Fireworks", holder->transform());
        RectTransform::Of(fwGo)->set_sizeDelta({600, 600});
        firework = fwGo->AddComponent<rivertow::AnimPropertyFirework>();
        GameObject* spawn = GameObject::Create("Spawn", fwGo->transform());
        RectTransform::Of(spawn);
        spawn->SetActive(false);
        firework->_spawnPoint = spawn;
        // Each pass adds one entry to the three lists, so the same index in all of them means the
        // same burst: its place, its particle system and its delay. Keep the pushes together, or
        // the lists fall out of step.
        for (int i = 0; i < 4; ++i) {
            GameObject* tpl = GameObject::Create("Burst", fwGo->transform());
            RectTransform::Of(tpl);
            tpl->SetActive(false);
            auto* ps = tpl->AddComponent<ParticleSystem>();
            ps->main.duration = 0.6f;
            ps->main.loop = false;
            ps->main.startLifetime = MinMaxCurve(0.7f, 1.3f);
            ps->main.startSpeed = MinMaxCurve(220, 460);
            ps->main.startSize = MinMaxCurve(12, 24);
            ps->main.gravityModifier = 28;
            ps->main.useUnscaledTime = true;
            // No steady stream; particles come only from the burst of 48, which makes 4 x 48 = 192
            // for the four systems together.
            ps->emission.rateOverTime = 0;
            ParticleSystem::Burst b;
            b.count = 48;
            ps->emission.SetBursts({b});
            GameObject* at = GameObject::Create("At", fwGo->transform());
            // The bursts sit in a row at x = -240, -80, 80 and 240, all at height 200.
            RectTransform::Of(at)->set_anchoredPosition({-240.0f + 160 * i, 200});
            firework->_spawnPointRect.push_back(RectTransform::Of(at));
            firework->_particleEffect.push_back(ps);
            firework->_timeDelaySpawn.push_back(0.1f);
        }
        holder->SetActive(true);
    }
    // Fires the fireworks again once they have played out, so they are always in the air.
    void KeepFireworksGoing() {
        // An empty _spawnPointAdd is taken as the sign that the show is over. Switching the object
        // off and on starts it again; while the field is set, nothing is touched, so a running
        // show is not cut short.
        if (firework && !firework->_spawnPointAdd) {
            firework->gameObject()->SetActive(false);
            firework->gameObject()->SetActive(true);
        }
    }
    // The null is set before the constructor's body runs, so it does not wipe out what
    // AddLoopEffects stores here.
    rivertow::AnimPropertyFirework* firework = nullptr;
};

void BM_MenuFrameBadgesEffects(benchmark::State& state) {
    BadgedMenu m;
    int shown = 0;
    for (auto* b : m.badges) shown += b->IsActive();
    // A skipped run does not return here: the measuring loop then makes no iterations and the code
    // goes on to the counters.
    if (shown < 8) state.SkipWithError("fewer badges shown than expected");
    // These effects come with the menu scene itself; the next check covers those AddLoopEffects
    // builds.
    if (!FindObjectOfType<rivertow::AnimPropertyCoin>() || !FindObjectOfType<rivertow::AnimPropertyStar>() ||
        !FindObjectOfType<rivertow::AnimPropertyEnergy>() ||
        !FindObjectOfType<rivertow::AnimPropertyGlitterLine>())
        state.SkipWithError("the menu's effects are missing");
    if (!FindObjectOfType<rivertow::AnimPropertyGlitter>() ||
        !FindObjectOfType<rivertow::AnimPropertyManyGlare>() ||
        !FindObjectOfType<rivertow::AnimPropertyCaptainOffer>() || !m.firework)
        state.SkipWithError("the other screens' effects are missing");
    int particles = 0, frames = 0;
    for (auto _ : state) {
        // Inside the timed part, so a restart of the fireworks counts towards the frame it happens
        // in.
        m.KeepFireworksGoing();
        m.eng->Frame(1.0f / 60);
        state.PauseTiming();
        // Searching the scene for particle systems is bookkeeping, so it is done with the clock
        // stopped.
        for (auto* ps : FindObjectsOfType<ParticleSystem>()) particles += ps->particleCount();
        ++frames;
        state.ResumeTiming();
    }
    state.counters["badges_shown"] = shown;
    // Average over the measured frames: 960 particles in 10 frames give 96. The test for zero
    // frames covers a skipped run, where the loop never counted one.
    state.counters["particles_per_frame"] = frames ? static_cast<double>(particles) / frames : 0;
}
BENCHMARK(BM_MenuFrameBadgesEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
