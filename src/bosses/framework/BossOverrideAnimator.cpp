/*
 * Extends a copy of the shared controller from BossTemplateParts::Animator with a second stun, a
 * closing action clip and a renamed death slot. Transitions are tried in list order, so the
 * narrower ones go ahead of the general ones they compete with.
 */
#include "bosses/framework/BossOverrideAnimator.h"

#include <algorithm>

namespace BossOverrideAnimator {

namespace {
using ConditionMode = engine::AnimatorCondition::Mode;

// Before the first transition that leaves `from` for `to`, so that the new one is tried first.
void InsertBefore(engine::AnimatorController& c, const std::string& from, const std::string& to,
                  engine::AnimatorTransition transition) {
    auto at = std::find_if(c.transitions.begin(), c.transitions.end(),
                           [&](const engine::AnimatorTransition& t) { return t.from == from && t.to == to; });
    // With no match `at` is the end, and the transition is appended.
    c.transitions.insert(at, std::move(transition));
}
} // namespace

std::shared_ptr<const engine::AnimatorController>
Controller(const std::vector<BossTemplateParts::Clip>& clips) {
    auto c = std::make_shared<engine::AnimatorController>(*BossTemplateParts::Animator(clips));
    // Slots the caller already filled keep their clips; the others get an eventless clip.
    for (const char* slot : {"Die", "ActionEnd1", "Stunned2"})
        if (!c->clips.contains(slot))
            c->clips[slot] = {slot, 1, false, {}};
    // The state keeps its name, so transitions to "Dead" still find it.
    for (engine::AnimatorState& state : c->states)
        if (state.name == "Dead")
            state.slot = "Die";
    c->states.push_back({"Stunned2", "Stunned2", 1});
    c->states.push_back({"ActionEnd1", "ActionEnd1", 1});
    // The plain stun does not check the index, so placed first it would also take index 1.
    InsertBefore(*c, "", "Stunned",
                 {"",
                  "Stunned2",
                  {{"Stun", ConditionMode::If, 0}, {"AnimIndex", ConditionMode::Equals, 1}},
                  false,
                  1});
    c->transitions.push_back({"Stunned2", "Idle", {{"Stunned", ConditionMode::IfNot, 0}}, false, 1});
    InsertBefore(*c, "Action1", "Idle",
                 {"Action1",
                  "ActionEnd1",
                  {{"ActionLoop", ConditionMode::IfNot, 0}, {"HasEnd", ConditionMode::If, 0}},
                  true,
                  1});
    // No condition is needed to return to Idle.
    c->transitions.push_back({"ActionEnd1", "Idle", {}, true, 1});
    return c;
}

} // namespace BossOverrideAnimator
