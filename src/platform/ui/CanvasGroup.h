#pragma once
// CanvasGroup: alpha, interactability and pointer blocking for an object and everything below
// it. Nested groups multiply their alphas and combine their flags (a group with
// ignoreParentGroups starts afresh). A group that does not block raycasts lets pointer
// events through to what lies behind its objects; a group that is not interactable leaves
// the buttons, toggles and sliders below it not interactable.
#include "platform/ui/RectTransform.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
  public:
    float alpha() const { return alpha_; }
    void set_alpha(float a);  // clamped to 0..1
    bool interactable() const { return interactable_; }
    void set_interactable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void set_blocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void set_ignoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // The combined state of the groups at and above an object.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State StateOf(const GameObject* go);

    void Reflect(FieldVisitor& v) override;

  protected:
    void OnLinked(RectTransform& rt) override;
    void OnUnlinked(RectTransform& rt) override;

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
