// A voyage frame with everything that makes the voyage feel alive running at once: the
// wave-boost game (a boost every few seconds with its trails, wind and sound), the ship's
// sounds (engine, turbo and cooling glides), the smoke, fire, sparks and propeller wash, and
// floating damage numbers.
//   BM_FeelVoyageFrame   one 60 Hz frame, logic plus recording the drawn frame (the goal is
//                        0.5 ms)
#include <benchmark/benchmark.h>

#include "platform/render/Renderer.h"
#include "simulation/AccelerationScript.h"
#include "simulation/ShipDamageAnimator.h"
#include "simulation/SoundController.h"
#include "support/ShippedVoyageRig.h"  // tests/support

namespace {

struct FeelRun {
    simtest::Voyage v;
    rivertow::AccelerationScript* boost = nullptr;
    rivertow::ShipDamageAnimator* damage = nullptr;
    rivertow::SoundController* sounds = nullptr;
    bool ok = false;
    int frame = 0;

    engine::AudioSource* Source(engine::GameObject* parent, const char* clip, bool loop) {
        auto* a = engine::GameObject::Create(clip, parent->transform())->AddComponent<engine::AudioSource>();
        a->playOnAwake = false;
        a->loop = loop;
        a->set_clip(clip);
        return a;
    }

    FeelRun() {
        engine::Log::SetConsole(false);
        ok = v.Build(3, 100000);
        if (!ok) return;
        boost = v.ship->GetComponent<rivertow::AccelerationScript>();
        damage = v.ship->GetComponent<rivertow::ShipDamageAnimator>();
        auto* go = engine::GameObject::Create("ShipSounds");
        sounds = go->AddComponent<rivertow::SoundController>();
        sounds->CoollingSource = Source(go, "cooling", true);
        sounds->ToggleSwitchSource = Source(go, "toggle_switch", false);
        sounds->WinchOver = Source(go, "winch_over", true);
        sounds->WinchLong = Source(go, "winch_long", true);
        sounds->WinchShort = Source(go, "winch_short", true);
        sounds->TurboSource = Source(go, "turbo", true);
        sounds->Init(v.data, v.ship);
        ok = boost && damage;
        v.ui->SetSpeed(1);
        v.Frames(60 * 30, 1.0f / 60);  // waves have come
    }

    // One frame of play: a boost every 4 s, the turbo held for a second of every three, the
    // throttle pulsed, steady heat damage.
    void Frame() {
        ++frame;
        if (frame % 240 == 0) boost->Acceleration(true);
        if (frame % 180 == 0) v.ui->SetTurbo(true);
        if (frame % 180 == 60) v.ui->SetTurbo(false);
        if (frame % 300 == 0) sounds->SetPowerEngine(0.5f);
        if (frame % 300 == 150) sounds->SetPowerEngine(1);
        damage->ShipDamage(-0.01f, true);
        v.Frames(1, 1.0f / 60);
    }
};

void BM_FeelVoyageFrame(benchmark::State& state) {
    FeelRun run;
    if (!run.ok) {
        state.SkipWithError("the voyage did not build");
        return;
    }
    engine::Renderer* r = engine::Renderer::Get();
    for (int i = 0; i < 240; ++i) run.Frame();  // every effect has started once
    for (auto _ : state) {
        run.Frame();
        r->DrawFrame();
        benchmark::DoNotOptimize(r->frame().items().size());
    }
    state.counters["items"] = static_cast<double>(r->frame().items().size());
}
BENCHMARK(BM_FeelVoyageFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
