/*
 * Works out the opacity and input switches in force at a transform by collecting the enabled
 * groups from it up to the root and folding them together.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

namespace Engine {

void GroupState::Combine(const CanvasGroup& g) {
  if (g.ignoreParentGroups) *this = GroupState{};
  alpha *= g.alpha;
  interactable = interactable && g.interactable;
  blocksRaycasts = blocksRaycasts && g.blocksRaycasts;
}

GroupState CanvasGroup::Effective(const Transform* t) {
  std::vector<const CanvasGroup*> chain;  // nearest first
  for (; t; t = t->parent())
    for (auto* g : t->gameObject()->GetComponents<CanvasGroup>())
      if (g->enabled()) chain.push_back(g);
  GroupState s;
  // Outermost first, so a group with ignoreParentGroups resets only what came from above it. Two
  // nested alphas of 0.5 give 0.25, or 0.5 if the inner one ignores its parents.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) s.Combine(**it);
  return s;
}

void CanvasGroup::Reflect(Fields<CanvasGroup>& f) {
  f.Field("alpha", &CanvasGroup::alpha);
  f.Field("interactable", &CanvasGroup::interactable);
  f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  f.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace Engine
