#pragma once
// A bank panel built in code: one icon per currency under an overlay canvas, for the flying
// icons and the balance texts.
#include "support/WindowsRig.h"
#include "ui/UpPanelBank.h"

namespace uitest {

struct BankPanelRig {
    engine::GameObject* canvas = nullptr;
    rivertow::UpPanelBank* bank = nullptr;

    BankPanelRig() {
        canvas = engine::GameObject::Create("BankCanvas");
        canvas->AddComponent<engine::Canvas>();
        auto* go = engine::GameObject::Create("BankPanel", canvas->transform());
        go->SetActive(false);
        bank = go->AddComponent<rivertow::UpPanelBank>();
        float x = -400;
        for (auto type : {rivertow::BankType::Silver, rivertow::BankType::Gold, rivertow::BankType::Fuel,
                          rivertow::BankType::Energy}) {
            auto* icon = engine::GameObject::Create("Icon" + rivertow::EnumName(type), go->transform());
            auto* rt = engine::RectTransform::Of(icon);
            rt->set_anchoredPosition({x, 850});
            rt->set_sizeDelta({64, 64});
            bank->m_IconsData.push_back({type, rt});
            x += 250;
        }
        go->SetActive(true);
    }
    engine::RectTransform* Icon(rivertow::BankType t) const { return bank->GetIconTransform(t); }
};

}  // namespace uitest
