#pragma once
// A small barge for the barge and cargo tests: three kinematic hull bodies (entry 2 is the
// main body), a cargo-area trigger, and solid pieces with health bars parented to the barge.
#include <string>
#include <vector>

#include "cargo/CargoItem.h"
#include "cargo/PlatformController.h"
#include "core/HPBarRound.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace simtest {

struct BargeRig {
    engine::GameObject* go = nullptr;
    rivertow::PlatformController* pc = nullptr;
    std::vector<engine::Rigidbody2D*> bodies;
};

inline BargeRig MakeBarge(bool kinematic = true) {
    BargeRig r;
    r.go = engine::GameObject::Create("Barge");
    r.go->SetActive(false);
    r.pc = r.go->AddComponent<rivertow::PlatformController>();
    for (int i = 0; i < 3; ++i) {
        auto* b = engine::GameObject::Create("Body" + std::to_string(i));
        b->transform()->SetParent(r.go->transform());
        b->transform()->set_position({static_cast<float>(i * 2 - 2), 0, 0});
        auto* rb = b->AddComponent<engine::Rigidbody2D>();
        if (kinematic) rb->set_isKinematic(true);
        auto* box = b->AddComponent<engine::BoxCollider2D>();
        box->set_size({2, 0.5f});
        auto p = std::make_shared<rivertow::PhysicsPoint>();
        p->body = rb;
        p->point = b->transform();
        r.pc->Bodys.push_back(p);
        r.bodies.push_back(rb);
    }
    auto* trig = r.go->AddComponent<engine::BoxCollider2D>();
    trig->set_isTrigger(true);
    trig->set_size({6, 3});
    r.pc->RigidCargoTrigger = trig;
    r.go->SetActive(true);
    return r;
}

// A piece with a body, a box and a shown health bar, listed on the barge.
inline rivertow::CargoItem* AddPiece(BargeRig& r, float mass, float x = 0, int id = 7, int variant = 1) {
    auto* go = engine::GameObject::Create("Piece");
    go->set_tag("CargoItem");
    go->transform()->set_position({x, 1, 0});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->set_mass(mass);
    go->AddComponent<engine::BoxCollider2D>()->set_size({0.5f, 0.5f});
    auto* ci = go->AddComponent<rivertow::CargoItem>();
    ci->rb = rb;
    ci->id_data = id;
    ci->variant_prefab = variant;
    ci->mass = mass;
    ci->OriginMass = mass;
    auto* bar = engine::GameObject::Create("Bar");
    bar->transform()->SetParent(go->transform());
    ci->hpBar = bar->AddComponent<rivertow::HPBarRound>();
    ci->platformController = r.pc;
    r.pc->Cargos.emplace_back(ci);
    ci->Init(true, 1);
    return ci;
}

}  // namespace simtest
