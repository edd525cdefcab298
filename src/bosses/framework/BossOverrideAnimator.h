#pragma once

#include "bosses/framework/BossTemplateParts.h"

#include "engine/render/Animator.h"

#include <memory>
#include <vector>

// The state machine of the bosses that swap their clips per phase with an override set: the shared
// boss machine, with the first action's closing clip ("ActionEnd1", played when its loop ends and the
// action was started with an end), a second stun ("Stunned2", stun index 1) and the death in "Die".
namespace BossOverrideAnimator {

std::shared_ptr<const engine::AnimatorController>
Controller(const std::vector<BossTemplateParts::Clip>& clips);

} // namespace BossOverrideAnimator
