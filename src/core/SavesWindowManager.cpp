/*
 * Runs the save-slot window. Show waits for the cloud saves, stops game time and has instPanel
 * build or reuse the panel, fill its slots and then select the player's slot. Click moves the
 * selection and binds the action buttons to CreateSlot or SelectSlot, which close the window and
 * then report the slot through onSelect. LastSlot carries the choice between these steps.
 */
#include "core/SavesWindowManager.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/IOSSaveManager.h"
#include "core/SaveWindowSlot.h"
#include "core/SceneConteiner.h"
#include "core/Scene_names.h"
#include "core/Utils.h"
#include "core/iOSKeyValue.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rivertow {

void SavesWindowManager::Reflect(engine::FieldVisitor& v) {
    v.field("Panel", Panel).field("onSelect", onSelect).field("onClose", onClose);
}

void SavesWindowManager::Awake() {
    create();
}

void SavesWindowManager::create() {
    // Show calls this too while isInit is false, so the instance already in charge must not ask
    // for the data a second time.
    if (Instance.get() == this) return;
    if (!Instance) {
        Instance = engine::Ref<SavesWindowManager>(this);
        if (SceneConteiner* sc = SceneConteiner::Conteiner()) sc->set_SavesWindowManager_(this);
        engine::DontDestroyOnLoad(gameObject());
    } else {
        engine::Object::Destroy(gameObject());
        return;
    }
    // The data may arrive after this object is gone, so the callback holds a checked reference
    // instead of `this`. isInit turns true only once _data is set.
    engine::Ref<SavesWindowManager> self(this);
    DataManager::getInstance([self](DataManager& d) {
        if (SavesWindowManager* m = self.get()) {
            m->_data = engine::Ref<DataManager>(&d);
            m->isInit = true;
        }
    });
}

void SavesWindowManager::Show() {
    if (!isInit) create();
    if (!IOSSaveManager::isInit) {
        engine::Ref<SavesWindowManager> self(this);
        Utils::DebugLog("iOSSave: window. SM not init wait...");
        // Show ends here and is called again from the callback. Testing isInit there keeps a
        // failed start from asking again without end.
        IOSSaveManager::Init(
            [self](bool) {
                if (SavesWindowManager* m = self.get(); m && IOSSaveManager::isInit) m->Show();
            },
            _data.get());
        return;
    }
    if (Panel.empty()) {
        // Without the window there is nothing to close: the game is not left stopped.
        engine::Log::Warning("iOSSave: Window is loss.");
        return;
    }
    // Opened from a window that already holds the game (the settings), closing must hand back
    // that stop rather than start the game under it.
    if (!isOpen) resumeTimeScale_ = engine::Time::timeScale();
    // The old scale is stored first. On a second Show while the window is open, isOpen protects
    // the stored value, which would otherwise become this 0.
    engine::Time::set_timeScale(0);
    engine::Ref<SavesWindowManager> self(this);
    instPanel([self] {
        SavesWindowManager* m = self.get();
        if (!m) return;
        int slot = 0;
        const std::string name = m->_data ? m->_data->player.SaveName : std::string();
        try {
            // Leading digits are enough for stoi: "2" and "2abc" both choose slot 2. A name that
            // starts with no number, or one too large for an int, throws and falls back to slot 0.
            if (!name.empty()) slot = std::stoi(name);
        } catch (const std::exception&) {
            slot = 0;
        }
        m->Click(slot);
        // Set only after the panel is up, so an opening that failed does not count as open and the
        // next Show reads the time scale afresh.
        m->isOpen = true;
    });
}

// Show has already stopped time when this runs. Where the window cannot be made, the scale is
// given back here, because onComplited, and with it the normal way to Close, is not reached.
void SavesWindowManager::instPanel(std::function<void()> onComplited) {
    SceneConteiner* sc = SceneConteiner::Conteiner();
    if (!sc) {
        engine::Log::Warning("iOSSave: no scene registry for the save window");
        engine::Time::set_timeScale(resumeTimeScale_);
        return;
    }
    engine::Ref<SavesWindowManager> self(this);
    sc->GetMainCanvas(
        [self, onComplited](engine::Canvas* canvas) {
            SavesWindowManager* m = self.get();
            if (!m) return;
            // A panel left from an earlier opening is used again; the template is instantiated
            // only when there is none.
            if (!m->CurrentPanel) {
                engine::GameObject* go =
                    engine::SceneLoader::InstantiatePrefab(m->Panel, m->transform(), nullptr, 0);
                SaveWindow* w = go ? go->GetComponent<SaveWindow>() : nullptr;
                if (!w) {
                    engine::Log::Warningf("iOSSave: the save window {} cannot be made", m->Panel);
                    if (go) engine::Object::Destroy(go);
                    engine::Time::set_timeScale(m->resumeTimeScale_);
                    return;
                }
                m->CurrentPanel = engine::Ref<SaveWindow>(w);
            }
            SaveWindow* w = m->CurrentPanel.get();
            if (canvas) w->transform()->SetParent(canvas->transform(), false);
            w->gameObject()->SetActive(true);
            w->transform()->set_localScale({1, 1, 0});
            if (auto* rt = engine::RectTransform::Find(w->gameObject())) {
                // Anchors on the parent's corners with zero offsets make the window cover its
                // parent at any size.
                rt->set_anchorMin({0, 0});
                rt->set_anchorMax({1, 1});
                rt->set_offsetMin({0, 0});
                rt->set_offsetMax({0, 0});
            }
            const bool consentScene = engine::SceneManager::GetActiveScene().name == Scene_names::GDPR;
            for (auto& b : w->CloseButtons) {
                engine::Button* button = b.get();
                if (!button) continue;
                // On the consent scene the buttons listed in disableForGDPR lose their Close
                // listener and do not get it back; the other close buttons work as usual.
                const bool keep =
                    consentScene && std::any_of(w->disableForGDPR.begin(), w->disableForGDPR.end(),
                                                [&](const auto& x) { return x.get() == button; });
                // Opened again, the window must not close (and tell onClose) twice per tap.
                button->onClick.RemoveListener({m, &SavesWindowManager::Close});
                if (!keep) button->onClick.AddListener({m, &SavesWindowManager::Close});
            }
            const std::vector<std::string> cloud = IOSSaveManager::GetAllSlote();
            // Slots past the end of the cloud list get an empty string: with three slots and one
            // entry, slots 1 and 2 show empty.
            for (std::size_t i = 0; i < w->slots.size(); ++i)
                if (SaveWindowSlot* s = w->slots[i].get())
                    s->Init(i < cloud.size() ? cloud[i] : std::string(), static_cast<int>(i));
            // Comes after the Init calls, because the Click it leads to reads the isEmpty they set
            // and lights the mark they turn off.
            if (onComplited) onComplited();
        },
        this);
}

void SavesWindowManager::Click(int slotID) {
    SaveWindow* w = CurrentPanel.get();
    if (!w) return;
    // Gives null for a negative index, one past the end, or an unset entry, so callers need a
    // single test.
    auto slotAt = [w](int i) -> SaveWindowSlot* {
        if (i < 0 || i >= static_cast<int>(w->slots.size())) return nullptr;
        return w->slots[static_cast<std::size_t>(i)].get();
    };
    if (SaveWindowSlot* old = slotAt(LastSlot); old && old->Selected) old->Selected->SetActive(false);
    SaveWindowSlot* s = slotAt(slotID);
    if (!s) return;  // a slot the window does not have: the selection stays
    if (s->Selected) s->Selected->SetActive(true);
    LastSlot = slotID;
    // The buttons are shared by the slots, so the old binding is cleared before the new one goes
    // in. Otherwise each selection would add another call and one tap would act several times.
    auto rebind = [this](engine::Button* b, void (SavesWindowManager::*fn)()) {
        if (!b) return;
        b->onClick.RemoveAllListeners();
        b->onClick.calls.clear();
        b->onClick.AddListener({this, fn});
    };
    auto show = [](engine::Button* b, bool on) {
        if (b) b->gameObject()->SetActive(on);
    };
    if (s->isEmpty) {
        show(w->SelectButton.get(), false);
        show(w->RewriteButton.get(), false);
        show(w->CreateButton.get(), true);
        rebind(w->CreateButton.get(), &SavesWindowManager::CreateSlot);
    } else {
        show(w->SelectButton.get(), true);
        show(w->RewriteButton.get(), true);
        show(w->CreateButton.get(), false);
        // Rewriting a used slot is the same step as creating one in an empty slot; both end in
        // CreateSlot.
        rebind(w->RewriteButton.get(), &SavesWindowManager::CreateSlot);
        rebind(w->SelectButton.get(), &SavesWindowManager::SelectSlot);
    }
}

// Close comes first, so onSelect handlers run with the window hidden and the time scale restored.
// The flag false means an existing save was chosen, true that the slot is written anew.
void SavesWindowManager::SelectSlot() {
    Close();
    onSelect.Invoke(LastSlot, false);
}

void SavesWindowManager::CreateSlot() {
    Close();
    // Close only hides the panel, so its slot can still be given the new name here.
    if (SaveWindow* w = CurrentPanel.get())
        if (LastSlot >= 0 && LastSlot < static_cast<int>(w->slots.size()))
            if (SaveWindowSlot* s = w->slots[static_cast<std::size_t>(LastSlot)].get())
                s->Init(iOSKeyValue::GenerateNameSave(), LastSlot);
    onSelect.Invoke(LastSlot, true);
}

void SavesWindowManager::Close() {
    if (SaveWindow* w = CurrentPanel.get()) {
        // The panel moves from the canvas back under this object, which survives scene loads, so
        // it does not go away with the canvas's scene and can be shown again.
        w->transform()->SetParent(transform(), false);
        w->gameObject()->SetActive(false);
    }
    isOpen = false;
    onClose.Invoke();
    // Restored after the onClose handlers, so a time scale set by one of them is overwritten.
    engine::Time::set_timeScale(resumeTimeScale_);
}

REGISTER_COMPONENT(SavesWindowManager) {
    t.method("Show", &SavesWindowManager::Show)
        .method("Close", &SavesWindowManager::Close)
        .method("Click", &SavesWindowManager::Click)
        .method("SelectSlot", &SavesWindowManager::SelectSlot)
        .method("CreateSlot", &SavesWindowManager::CreateSlot)
        .method("testName", &SavesWindowManager::testName);
}

}  // namespace rivertow
