/*
 * Ends a phase by count alone, whichever hit box is passed.
 */
#include "bosses/minibosses/MiniBossPhase.h"

bool MiniBossPhase::HitBoxBroken(const MiniBossHitBox* /*hitBox*/) {
    ++brokenPartCount;
    return brokenPartCount >= static_cast<int>(hitBoxNames.size());
}
