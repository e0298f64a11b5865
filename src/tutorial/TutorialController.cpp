/*
 * Drives each branch from slide to slide through listeners. MyAwake waits for the data store,
 * loads the branches' progress and calls FindNextSlide, which looks up one slide per unfinished
 * branch and has OpenSlide hook it to its opening trigger. The slide's own events then lead back
 * here: OnCloseSlide advances the branch and searches again, OnBranchComplite records the end.
 * Awake must have linked the slides to their branches first, because OnCloseSlide ignores a slide
 * without one.
 */
#include "tutorial/TutorialController.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/SceneConteiner.h"
#include "core/Utils.h"
#include "simulation/ShipController.h"

namespace rivertow {

void TutorialController::Reflect(engine::FieldVisitor& v) {
    v.field("Branches", Branches)
        .field("EndFade", EndFade)
        .field("TimeAnim", TimeAnim)
        .field("EasyAnim", EasyAnim)
        .field("isTestOpenFirstSlide", isTestOpenFirstSlide);
}

void TutorialController::Awake() {
    // The slides point back at their branch; the lists are fixed from here on.
    for (auto& b : Branches)
        for (auto& s : b.Slides) s.Branch = &b;
}

void TutorialController::OnDestroy() {
    // Relays of slides still shown would outlive the scene on kept objects.
    for (auto& b : Branches)
        for (auto& s : b.Slides)
            for (auto& e : s.TutorialEvents)
                if (TutorialEvent* ev = e.get()) engine::Object::Destroy(ev);
    // Cleared only while it still names this object: another controller may have taken the place
    // already.
    if (instance.get() == this) instance = engine::Ref<TutorialController>();
}

void TutorialController::MyAwake() {
    // A second run would request the data again and overwrite the progress made since the first.
    if (awoken_) return;
    awoken_ = true;
    if (SceneConteiner* sc = SceneConteiner::Conteiner())
        sc->GetShip([this](ShipController* s) { _ship = engine::Ref<ShipController>(s); }, this);
    engine::Ref<TutorialController> self(this);
    DataManager::getInstance([self](DataManager* d) {
        TutorialController* c = self.get();
        if (!c) return;
        c->_data = d;
        instance = self;
        auto& saved = d->Tutorial.Branches;
        if (saved.size() != c->Branches.size()) {
            Utils::DebugLog(
                fmt::format("Tutorial: the save holds {} branches, the scene {}: no tutorial here",
                            saved.size(), c->Branches.size()));
            return;
        }
        for (std::size_t i = 0; i < saved.size(); ++i) {
            // Two numberings meet here: `i` is the branch's place in the scene, `b.ID` the index
            // of its saved record.
            SlideBranch& b = c->Branches[i];
            if (b.ID < 0 || b.ID >= static_cast<int>(saved.size())) {
                engine::Log::Errorf("Tutorial: branch {} names saved record {}, which does not exist", i,
                                    b.ID);
                b.isComplited = true;  // nothing to write back to: arm nothing
                continue;
            }
            const DM_tutorial::Branch& r = saved[static_cast<std::size_t>(b.ID)];
            // The test switch restarts an unfinished branch in memory only; its saved record
            // changes once a slide closes or the branch completes.
            if (c->isTestOpenFirstSlide && !r.isComplited) {
                b.CurSlideOpen = 0;
                b.CurSlideClose = -1;
            } else {
                b.CurSlideOpen = r.CurSlideOpen;
                b.CurSlideClose = r.CurSlideClose;
            }
            b.isComplited = r.isComplited;
        }
        c->FindNextSlide();
    });
}

void TutorialController::FindNextSlide() {
    for (std::size_t i = 0; i < Branches.size(); ++i) {
        SlideBranch& b = Branches[i];
        if (b.isComplited) continue;
        // A slide that was opened but not closed comes again, a closed one gives way to the next:
        // open 2 and close 1 give 2, open 2 and close 2 give 3, and a fresh 0 and -1 give 0.
        const int wanted = std::max(b.CurSlideOpen, b.CurSlideClose + 1);
        TutorialSlide* s = FindSlide(static_cast<int>(i), wanted);
        if (!s) continue;
        s->Branch = &b;
        OpenSlide(*s);
    }
}

// BranchId is an index into Branches, but SlideID is matched against each slide's ID, since a
// scene may hold only some of a branch's slides. The pointer goes into the Slides vector and holds
// only while that is not resized.
TutorialSlide* TutorialController::FindSlide(int BranchId, int SlideID) {
    if (BranchId < 0 || BranchId >= static_cast<int>(Branches.size())) {
        Utils::DebugLog(fmt::format("Tutorial: no branch {}", BranchId));
        return nullptr;
    }
    auto& slides = Branches[static_cast<std::size_t>(BranchId)].Slides;
    auto it = std::find_if(slides.begin(), slides.end(),
                           [SlideID](const TutorialSlide& s) { return s.ID == SlideID; });
    if (it == slides.end()) {
        Utils::DebugLog(
            fmt::format("Tutorial: slide {} of branch {} is not in this scene", SlideID, BranchId));
        return nullptr;
    }
    return &*it;
}

void TutorialController::OpenSlide(TutorialSlide& slide) {
    using Stage = TutorialSlide::Stage;
    // Armed, pending or shown: its listeners are in place already.
    if (slide.stage == Stage::Armed || slide.stage == Stage::Pending || slide.stage == Stage::Shown) return;
    slide.TutorialGeneral = this;
    // One copy of each controller listener per slide, however often it is armed.
    slide.onClose.RemoveListener(engine::Delegate<TutorialSlide*>(this, &TutorialController::OnCloseSlide));
    slide.onClose.AddListener(engine::Delegate<TutorialSlide*>(this, &TutorialController::OnCloseSlide));
    slide.onOpen.RemoveListener(engine::Delegate<>(this, &TutorialController::OnOpenSlide));
    slide.onOpen.AddListener(engine::Delegate<>(this, &TutorialController::OnOpenSlide));
    slide.onBranchComplite.RemoveListener(
        engine::Delegate<SlideBranch*>(this, &TutorialController::OnBranchComplite));
    slide.onBranchComplite.AddListener(
        engine::Delegate<SlideBranch*>(this, &TutorialController::OnBranchComplite));
    // Set before the trigger is hooked up: if that call leads back here, the slide already counts
    // as armed.
    slide.stage = Stage::Armed;
    slide.isOpenListener = true;
    slide.setListenerForTrigger(slide.triggerType, true, TutorialSlide::TriggerPlace::Open);
}

// The flag stays set between the slides of a branch; in this class only OnBranchComplite clears
// it.
void TutorialController::OnOpenSlide() {
    isTutorialActive = true;
}

void TutorialController::OnCloseSlide(TutorialSlide* Slide) {
    if (!Slide || !Slide->Branch) return;
    SlideBranch& b = *Slide->Branch;
    b.CurSlideClose = Slide->ID;
    Slide->onClose.RemoveListener(engine::Delegate<TutorialSlide*>(this, &TutorialController::OnCloseSlide));
    // Without a matching record the branch still moves on in memory, but nothing is saved.
    if (_data && b.ID >= 0 && b.ID < static_cast<int>(_data->Tutorial.Branches.size())) {
        DM_tutorial::Branch& r = _data->Tutorial.Branches[static_cast<std::size_t>(b.ID)];
        r.CurSlideOpen = b.CurSlideOpen;
        r.CurSlideClose = b.CurSlideClose;
        r.isComplited = b.isComplited;
        _data->SaveData(true);
    }
    FindNextSlide();
}

// The caller must have set the branch's isComplited already, as it is only copied here. The record
// is filled before onComplited runs, so listeners see the finished state, and saved afterwards, so
// their changes to the data are included.
void TutorialController::OnBranchComplite(SlideBranch* branch) {
    if (!branch || !_data || branch->ID < 0 ||
        branch->ID >= static_cast<int>(_data->Tutorial.Branches.size()))
        return;
    DM_tutorial::Branch& r = _data->Tutorial.Branches[static_cast<std::size_t>(branch->ID)];
    r.CurSlideOpen = branch->CurSlideOpen;
    r.CurSlideClose = branch->CurSlideClose;
    r.isComplited = branch->isComplited;
    r.onComplited.Invoke();
    isTutorialActive = false;
    _data->SaveData(true);
}

// Takes the place in Branches, not the saved ID, and does not save. Call it after the progress has
// loaded, which overwrites the flag.
void TutorialController::SetComplitedBranch(int idBranch) {
    if (idBranch < 0 || idBranch >= static_cast<int>(Branches.size())) return;
    Branches[static_cast<std::size_t>(idBranch)].isComplited = true;
}

void TutorialController::StartDelay(float Time, std::function<void()> Callback) {
    StartCoroutine(DelayCorutine(Time, std::move(Callback)));
}

// The parameters are taken by value so that they live in the coroutine across its waits. The pause
// is polled every 0.1 s, so the callback may come that much late; a ship that is gone counts as
// not paused.
engine::Routine TutorialController::DelayCorutine(float Time, std::function<void()> Callback) {
    co_await engine::WaitForSeconds(Time);
    while (_ship && _ship->isPauseCalculate) co_await engine::WaitForSeconds(0.1f);
    if (Callback) Callback();
}

REGISTER_COMPONENT(TutorialController) {
    t.method("MyAwake", &TutorialController::MyAwake)
        .method("SetComplitedBranch", &TutorialController::SetComplitedBranch);
}

}  // namespace rivertow
