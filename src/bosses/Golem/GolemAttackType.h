#pragma once

// The attacks the Golem boss starts on the events of its animated child.
enum class GOLEM_ATTACK_TYPE {
    LEFT_HAND_ATTACK = 0,
    RIGHT_HAND_ATTACK = 1,
    CLAP_ATTACK = 2,
    MIDDLE_ATTACK = 3
};
