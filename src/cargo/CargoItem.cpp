/*
 * Follows a piece from floating loose to being tethered on the barge and, once lost, down to its
 * removal. FixedUpdate runs two slow clocks: downerTick watches settling and sinking, and
 * retryTick tries to tether the piece again. jointNow takes the buoyancy point out of the water
 * list and stops both clocks, while jointBroken puts a point back and restarts them. An empty
 * health bar and sinking both end in broke, which takes effect once. Init must come before
 * resetRidgid and setColliders, which use what it collects.
 */
#include "cargo/CargoItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cargo/PlatformController.h"
#include "core/Utils.h"
#include "core/Vibra.h"
#include "platform/Random.h"
#include "simulation/WaveGenerator.h"

namespace rivertow {

namespace {
constexpr float kDownerStep = 0.05f;  // the settling and sinking watch runs at this period
constexpr float kRetryStep = 1.0f;    // the joint retry period

void removeFromWater(const engine::Component* piece, const PhysicsPointPtr& p) {
    if (!p) return;
    if (WaveGenerator* w = engine::SceneRegistry::Of(piece).Find<WaveGenerator>()) {
        auto& list = w->ObjectsInWater;
        list.erase(std::remove(list.begin(), list.end(), p), list.end());
    }
}
void addToWater(const engine::Component* piece, const PhysicsPointPtr& p) {
    if (!p) return;
    if (WaveGenerator* w = engine::SceneRegistry::Of(piece).Find<WaveGenerator>()) {
        // A point is listed at most once, however often the piece is put back.
        if (std::find(w->ObjectsInWater.begin(), w->ObjectsInWater.end(), p) == w->ObjectsInWater.end())
            w->ObjectsInWater.push_back(p);
    }
}
}  // namespace

void CargoItem::Reflect(engine::FieldVisitor& v) {
    v.field("id_data", id_data);
    v.field("variant_prefab", variant_prefab);
    v.field("hpBar", hpBar);
    v.field("rb", rb);
    v.field("Strength", Strength);
    v.field("image", image);
    v.field("isChangeLayer", isChangeLayer);
    v.field("AlphaColor", AlphaColor);
    v.field("isVibraHit", isVibraHit);
    v.field("isImmortal", isImmortal);
    v.field("kDamage", kDamage);
    v.field("mass", mass);
    v.field("OriginMass", OriginMass);
    v.field("SpawnLayer", SpawnLayer);
    v.field("LostFallLimit", LostFallLimit);
}

void CargoItem::Init(bool isShowHPbar, float kD) {
    _isShowHPbar = isShowHPbar;
    kDamage = kD;
    if (!rb) rb = gameObject()->GetComponent<engine::Rigidbody2D>();
    if (platformController && _isShowHPbar && hpBar) hpBar->Init(100, true);
    if (hpBar) {
        hpBar->gameObject()->SetActive(_isShowHPbar);
        hpBar->onHpLoss.AddListener(engine::Delegate<>(this, &CargoItem::broke));
    }
    GenCollider = gameObject()->GetComponent<engine::BoxCollider2D>();
    std::vector<engine::Collider2D*> all;
    gameObject()->GetComponentsInChildren<engine::Collider2D>(all, true);
    colliders.assign(all.begin(), all.end());
    // Without a box on its own object, the piece uses the first collider found among its children
    // as its main one.
    if (!GenCollider && !all.empty()) GenCollider = all.front();
    if (rb) {
        // These become the values resetRidgid restores, so any drag meant to be the normal one
        // must be set before Init, as the yard's SpawnRigid does.
        drag = rb->drag();
        angularDrag = rb->angularDrag();
        GravityScale = rb->gravityScale();
    }
}

float CargoItem::relativeSpeedToBarge() const {
    float own = rb ? rb->velocity().magnitude() : 0.0f;
    float barge = 0;
    if (platformController) {
        PhysicsPointPtr g = platformController->getGeneralRB();
        if (g && g->body) barge = g->body->velocity().magnitude();
    }
    // Compares plain speeds, so direction does not count. Without a barge the result is the
    // piece's own speed.
    return std::fabs(own - barge);
}

void CargoItem::StartDowner() {
    downerActive_ = true;
    downerClock_ = 0;
    downerMass_ = 0;
}

void CargoItem::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    if (downerActive_) {
        downerClock_ += dt;
        // With a physics step of 0.02 the clock reaches 0.06, ticks and keeps 0.01, then ticks
        // again at 0.05, so the average period holds. The small tolerance absorbs float error, and
        // the flag is tested again because a tick may switch the watch off.
        while (downerActive_ && downerClock_ >= kDownerStep - 1e-6f) {
            downerClock_ -= kDownerStep;
            downerTick();
        }
    }
    if (retryActive_) {
        retryClock_ += dt;
        if (retryClock_ >= kRetryStep - 1e-6f) {
            retryClock_ -= kRetryStep;
            retryTick();
        }
    }
    // A lost piece without a buoyancy point of its own falls freely; once it is well below
    // the barge it is of no further use, so it is removed instead of falling for the rest of
    // the voyage.
    if (lostFalling_ && !downerActive_ && transform()->position().y < lostAtY_ - LostFallLimit) {
        lostFalling_ = false;
        engine::Engine::Get().Destroy(gameObject());
    }
}

void CargoItem::downerTick() {
    if (!physicsPoint) {
        downerActive_ = false;
        return;
    }
    PhysicsPoint& pp = *physicsPoint;
    if (pp.Depth <= -50) {
        // The water list shares ownership of the point, so it has to be taken out before the piece
        // is destroyed or it would outlive the body it was made for.
        removeFromWater(this, physicsPoint);
        downerActive_ = false;
        engine::Engine::Get().Destroy(gameObject());
        return;
    }
    if (!gameObject()->CompareTag("CargoItemGrapped")) {
        const float s = relativeSpeedToBarge();
        // isBodySleepOnce makes onBodySleep fire once per rest. Only a speed above 1 arms it
        // again, so a piece lying still does not report on every tick.
        if (platformController && isBodySleepOnce && isOnPlatform && s < 1 &&
            gameObject()->CompareTag("CargoItem") && !isFly()) {
            onBodySleep.Invoke(this);
            isBodySleep = true;
            isBodySleepOnce = false;
        } else if (platformController && s > 1) {
            isBodySleep = false;
            isBodySleepOnce = true;
        }
        // A piece without buoyancy force, above the surface or on the barge is not sinking, and
        // its grace timer starts over.
        if (pp.ForceK == 0) {
            timer = 0;
        } else if (pp.Depth >= 0 || isOnPlatform) {
            timer = 0;
        } else {
            gameObject()->set_tag("CargoInWater");
            if (isDelayDown) {
                // The timer gains 0.2 per tick of 0.05 seconds, so passing 5 takes about 1.3
                // seconds under water without a break. Until then the piece is not counted as
                // lost.
                if (timer > 5) isDelayDown = false;
                timer += 0.2f;
                return;
            }
            if (pp.Depth < -1 && retryActive_) {
                retryActive_ = false;
                gameObject()->set_tag("CargoItem");
            }
            // broke switched the colliders off; below a depth of -10 they come back on.
            if (pp.Depth < -10) setColliders(true);
            if (!broken) {
                broke();
                transform()->SetParent(nullptr);
            }
            if (image) {
                float t = std::clamp(Utils::remap(-5, -35, 0, 1, pp.Depth), 0.0f, 1.0f);
                // The blend starts from the current colour on each tick, so the fade adds up: a
                // weight of 0.5 halves what is left each time.
                image->set_color(engine::Color::Lerp(image->color(), AlphaColor, t));
            }
            // The amount itself grows: with speedDown 2 the ticks pass 2, 4, 6 and so on.
            downerMass_ += speedDown;
            pp.addMass(downerMass_);
        }
    }
}

// A piece touching the barge or another listed piece is not flying, so the upper pieces of a stack
// can come to rest too. Without a barge the answer is true.
bool CargoItem::isFly() const {
    if (!platformController) return true;
    for (const auto& c : platformController->Collider)
        if (c && GenCollider && c->IsTouching(GenCollider.get())) return false;
    for (const auto& other : platformController->Cargos) {
        if (!other || other.get() == this) continue;
        for (const auto& oc : other->colliders) {
            if (!oc) continue;
            for (const auto& mc : colliders)
                if (mc && oc->IsTouching(mc.get())) return false;
        }
    }
    return true;
}

void CargoItem::AutoJoint(bool now) {
    if (now) {
        jointNow();
        return;
    }
    retryActive_ = true;
    retryClock_ = 0;
}

void CargoItem::retryTick() {
    if (joint || broken) return;
    // The tether waits until the piece moves almost as fast as the barge; until then the check
    // repeats every second.
    if (relativeSpeedToBarge() < 0.1f) jointNow();
}

void CargoItem::jointNow() {
    if (!platformController) return;
    PhysicsPointPtr g = platformController->getGeneralRB();
    if (!g || !g->body) return;
    auto* j = gameObject()->AddComponent<engine::DistanceJoint2D>();
    j->set_autoConfigureDistance(false);
    j->set_connectedBody(g->body.get());
    j->set_autoConfigureConnectedAnchor(true);
    engine::Vector3 d = transform()->position() - g->body->transform()->position();
    j->set_connectedAnchor(engine::Vector2(d.x, d.y));
    j->set_distance(1);
    // Distance 1 is an upper limit, not a fixed length, so the piece can shift a little around its
    // anchor.
    j->set_maxDistanceOnly(true);
    j->set_breakForce(std::numeric_limits<float>::infinity());
    j->set_enableCollision(true);
    joint = j;
    // A tethered piece no longer floats by itself, so its point leaves the water and the settling
    // watch ends.
    removeFromWater(this, physicsPoint);
    Utils::DebugLog(fmt::format("Груз Закреплен {} ancher ({}, {})", gameObject()->name(), d.x, d.y));
    retryActive_ = false;
    downerActive_ = false;
}

void CargoItem::OnJointBreak2D(engine::Joint2D* j) {
    if (!joint || j != joint.get()) return;
    jointBroken();
}

void CargoItem::OnJointBreak2DSave() {
    isAllBrake = true;
    jointBroken();
}

void CargoItem::jointBroken() {
    Utils::DebugLog(fmt::format("Груз отвалился {} Bforce {}TForce {}", gameObject()->name(),
                                joint ? joint->breakForce() : 0.0f, joint ? joint->reactionTorque() : 0.0f));
    if (rb) {
        // A fresh point takes the place of the one jointNow took out of the water. It has to exist
        // before addToWater and StartDowner, because the watch stops at once without a point.
        physicsPoint = std::make_shared<PhysicsPoint>(rb.get(), mass * 10000, 1.25f);
    }
    // isAllBrake marks a break that must not be passed on to the barge; OnJointBreak2DSave sets it
    // for that reason. It is cleared at the end, so a later break is passed on.
    if (!isAllBrake && platformController) platformController->BrakeJointsCargo();
    addToWater(this, physicsPoint);
    AutoJoint(false);
    StartDowner();
    isAllBrake = false;
}

void CargoItem::broke() {
    if (broken) return;  // a piece is lost once
    speedDown = engine::Random::Range(0.8f, 3.0f);
    if (platformController) {
        auto& list = platformController->Cargos;
        // The piece leaves the barge's list before CargoItemLost is called, so it is no longer
        // among Cargos when the barge handles the loss.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [this](const engine::Ref<CargoItem>& c) { return c.get() == this; }),
                   list.end());
        platformController->CargoItemLost(this);
    }
    if (rb) {
        rb->set_angularDrag(10);
        rb->set_drag(1);
    }
    if (hpBar) hpBar->gameObject()->SetActive(false);
    if (isChangeLayer && image) {
        image->sortingLayerName = "Parallax";
        image->sortingOrder = -250;
    }
    setColliders(false);
    if (joint) joint->set_enabled(false);
    broken = true;
    lostFalling_ = true;
    // Reference height for the free fall: lost at 3 with LostFallLimit 50, the piece is destroyed
    // below -47.
    lostAtY_ = transform()->position().y;
}

void CargoItem::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (isImmortal) return;
    // kDamage is the share held back: speed 10, Strength 2 and kDamage 0.25 give 15 damage, and
    // kDamage 1 gives none. Hits below 1 do not touch the health bar.
    float d = c.relativeVelocity.magnitude() * Strength * (1 - kDamage);
    if (isVibraHit) Vibra::OneShot(Vibra::Type::Hit, d);
    if (d >= 1 && _isShowHPbar && hpBar) hpBar->set_Heals(hpBar->Heals() - d);
}

void CargoItem::resetRidgid() {
    if (!rb) return;
    rb->set_drag(drag);
    rb->set_angularDrag(angularDrag);
    rb->set_gravityScale(GravityScale);
    rb->set_mass(mass);
}

void CargoItem::setColliders(bool enable) {
    for (auto& c : colliders)
        if (c) c->set_enabled(enable);
}

void CargoItem::setManualMass(bool a) {
    isManualMassControl = a;
    if (physicsPoint) physicsPoint->isManualMassControl = a;
}

void CargoItem::setMass(float k) {
    // Scales from the stored mass, not from the body's present one, so repeated calls do not
    // multiply up.
    if (rb) rb->set_mass(mass * k);
}

void CargoItem::addMass(float m) {
    if (physicsPoint) physicsPoint->addMass(m);
}

REGISTER_COMPONENT(CargoItem) {
    t.method("broke", &CargoItem::broke);
    t.method("StartDowner", &CargoItem::StartDowner);
}

}  // namespace rivertow
