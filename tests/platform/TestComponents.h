/*
 * Each lifecycle callback appends its label and name to the journal shared by every recorder, so a
 * test can check the order across several objects. The three update callbacks only raise counters
 * kept per instance.
 */
#pragma once
// Components used by the engine host's tests: they record their lifecycle into a shared log.
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace enginetest {
using namespace engine;

std::vector<std::string>& Journal();

class Recorder : public Component {
  public:
    std::string label = "?";
    int count = 0;
    Ref<Recorder> peer;
    Ref<GameObject> peerObject;
    SceneEvent<> onFire;
    std::vector<std::string> notes;

    // Only what is listed here reaches the visitor; notes and the update counters stay out of it.
    void Reflect(FieldVisitor& v) override {
        v.field("label", label).field("count", count).field("peer", peer).field("peerObject", peerObject);
        v.field("onFire", onFire);
    }
    void Note(std::string s) { notes.push_back(std::move(s)); }
    void Fire() { onFire.Invoke(); }

    // The label is read when the callback runs, so a recorder still unnamed by then logs
    // "?.Awake".
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }

    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
};

}  // namespace enginetest
