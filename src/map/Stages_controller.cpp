/*
 * Keeps the rows of the stage list in step with the station's levels and passes claims on. Open
 * fetches whatever is still unset and starts Draw, which fills the rows through setRow and rowAt
 * and then trims the extra ones. A row's claim button comes back into ClaimLevel; both it and
 * addLevel change the station, call Open again and raise onStageChange. Only one Draw runs at a
 * time: Open stops the one before it, and drawing_ keeps RefrashItems from restarting it.
 */
#include "map/Stages_controller.h"

#include <algorithm>
#include <exception>

#include "core/DataManager.h"
#include "map/Map_stantion.h"
#include "map/Map_stantions_controller.h"
#include "map/StageClaim.h"
#include "map/Stage_item.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"

namespace rivertow {

void Stages_controller::Reflect(engine::FieldVisitor& v) {
    v.field("StantionID", StantionID)
        .field("StagesList", StagesList)
        .field("StageTemplate", StageTemplate)
        .field("Group", Group)
        .field("onStageChange", onStageChange);
}

void Stages_controller::OnDisable() {
    // A routine stops with its component; the drawing starts over at the next opening.
    drawing_ = false;
    // The handle is dropped too, so the next Open does not try to stop a routine that is already
    // gone.
    drawRoutine_ = {};
}

void Stages_controller::Open() {
    if (!data) {
        engine::Ref<Stages_controller> self(this);
        // The store may answer after the window is destroyed, so the lambda checks its Ref first;
        // Open then runs again from the top with data set.
        DataManager::getInstance([self](DataManager* d) {
            if (!self || !d) return;
            self->data = d;
            self->Open();
        });
        return;
    }
    if (!m_stantion && Map_stantions_controller::instance)
        m_stantion = Map_stantions_controller::instance->getStantion(StantionID);
    if (!Stantion || Stantion->levels.empty()) Stantion = data->getStantion(StantionID);
    if (!Stantion) return;
    if (stages.empty() && StagesList) {
        for (int i = StagesList->transform()->childCount() - 1; i >= 0; --i) {
            engine::GameObject* c = StagesList->transform()->GetChild(i)->gameObject();
            if (!StageTemplate || c != StageTemplate->gameObject()) engine::Object::Destroy(c);
        }
    }
    // A hidden window gets its records but no drawing; it needs another Open once it is active.
    if (!gameObject()->activeInHierarchy()) return;
    if (drawRoutine_) StopCoroutine(drawRoutine_);
    drawRoutine_ = StartCoroutine(Draw());
}

Stage_item* Stages_controller::rowAt(std::size_t i) {
    // Rows are appended until index i exists, so that row i stands for level i. The result is null
    // when the template or the list is unset.
    while (stages.size() <= i) {
        if (!StageTemplate || !StagesList) return nullptr;
        engine::GameObject* go = engine::Instantiate(StageTemplate->gameObject(), StagesList->transform());
        go->set_name("Stage_" + std::to_string(stages.size()));
        go->SetActive(true);
        stages.emplace_back(go->GetComponent<Stage_item>());
    }
    return stages[i].get();
}

void Stages_controller::setRow(std::size_t i, int level, bool isCurrent) {
    Stage_item* row = rowAt(i);
    if (!row || !Stantion) return;
    DM_stantion::Level& l = Stantion->levels[static_cast<std::size_t>(level)];
    l.id = level;
    row->stockStantion = Stantion;
    engine::Ref<Stages_controller> self(this);
    // The callback carries the level's number and not curLevel, so a click on a row drawn earlier
    // cannot claim a stage that became current since.
    row->Set(l.GetName(), l.Icon, &l, data, isCurrent, l.rewards.isClaim, [self, level] {
        if (self) self->ClaimLevel(level);
    });
    if (isCurrent) curLevel = &l;
}

engine::Routine Stages_controller::Draw() {
    drawing_ = true;
    const int L = Stantion ? static_cast<int>(Stantion->levels.size()) : 0;
    const int cur = Stantion ? Stantion->GetConvertedCurLevel() : 0;
    // Every stage but the last has a row; the last one gets its row once it is current.
    for (int i = 0; i < L - 1; ++i) {
        // Frames pass between two rows, so the levels are checked again before each one and a
        // changed count ends the loop.
        if (!Stantion || static_cast<int>(Stantion->levels.size()) != L) break;
        setRow(static_cast<std::size_t>(i), i, i == cur);
        co_await engine::NextFrame();
    }
    // With 5 levels and level 2 current, rows 0 to 3 are kept; with level 4 current the fifth row
    // is added and all 5 are kept.
    if (L > 0 && cur == L - 1 && Stantion) setRow(static_cast<std::size_t>(L - 1), L - 1, true);
    // A row left over from the last stage's turn (a debug move down) goes.
    const std::size_t rows = static_cast<std::size_t>(L > 0 && cur == L - 1 ? L : std::max(L - 1, 0));
    while (stages.size() > rows) {
        if (stages.back()) engine::Object::Destroy(stages.back()->gameObject());
        stages.pop_back();
    }
    if (Group) {
        Group->SetActive(false);
        Group->SetActive(true);
    }
    // A tutorial request stays pending until a draw gets here with a first row that has a glow. If
    // both requests are pending, the glow is turned on and then off.
    if (isTutorialFirstElement && !stages.empty() && stages.front() && stages.front()->TutorialGlow) {
        stages.front()->TutorialGlow->SetActive(true);
        isTutorialFirstElement = false;
    }
    if (isTutorialFirstElementDisable && !stages.empty() && stages.front() && stages.front()->TutorialGlow) {
        stages.front()->TutorialGlow->SetActive(false);
        isTutorialFirstElementDisable = false;
    }
    drawing_ = false;
}

void Stages_controller::ClaimReward() {
    if (!Stantion) return;
    ClaimLevel(Stantion->GetConvertedCurLevel());
}

bool Stages_controller::ClaimLevel(int level) {
    if (!data || !Stantion) return false;
    if (!StageClaim::Claim(*data, *Stantion, level)) return false;
    OnDebugStageChange.Invoke();
    Open();
    onStageChange.Invoke();
    return true;
}

void Stages_controller::addLevel(int l) {
    if (!data || !Stantion || Stantion->levels.empty()) return;
    try {
        if (l > 0) OnDebugStageChange.Invoke();
        const int from = Stantion->GetConvertedCurLevel();
        // A move up marks the stage left as claimed; a move down, or by 0, clears its mark.
        Stantion->levels[static_cast<std::size_t>(from)].rewards.isClaim = l > 0;
        // With 5 levels, 3 up from level 3 gives clamp(6, 0, 4) = 4, and 1 down from level 0 stays
        // at 0.
        const int to = std::clamp(from + l, 0, static_cast<int>(Stantion->levels.size()) - 1);
        Stantion->currentLevel = to;
        if (l < 0) Stantion->levels[static_cast<std::size_t>(to)].rewards.isClaim = false;
        if (DM_stantion* aes = data->getStantion(data->id_stantion_aes)) aes->Inventory.clear();
        if (m_stantion) m_stantion->setBuild();
        data->SaveData(true);
    } catch (const std::exception& e) {
        // A failure is only logged: the rows are still redrawn and onStageChange is still raised
        // below.
        engine::Log::Errorf("Stages_controller: changing the stage by {} failed: {}", l, e.what());
    }
    Open();
    onStageChange.Invoke();
}

void Stages_controller::RefrashItems() {
    // Open would stop a running draw and begin at the first row again, so refreshes arriving
    // faster than the rows are drawn could keep it from finishing.
    if (gameObject()->activeInHierarchy() && !drawing_) Open();
}

void Stages_controller::FirstElementTutorial() {
    Open();
    isTutorialFirstElement = true;
}

void Stages_controller::FirstElementTutorialDisabled() {
    Open();
    isTutorialFirstElementDisable = true;
}

REGISTER_COMPONENT(Stages_controller) {
    t.method("Open", &Stages_controller::Open)
        .method("ClaimReward", &Stages_controller::ClaimReward)
        .method("addLevel", &Stages_controller::addLevel)
        .method("RefrashItems", &Stages_controller::RefrashItems)
        .method("FirstElementTutorial", &Stages_controller::FirstElementTutorial)
        .method("FirstElementTutorialDisabled", &Stages_controller::FirstElementTutorialDisabled);
}

}  // namespace rivertow
