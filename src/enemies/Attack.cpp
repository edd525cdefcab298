/*
 * Passes shot orders on to the body and keeps the enemy busy while a cool-down, started by an
 * order of any kind, is counted off frame by frame.
 */
#include "enemies/Attack.h"

#include "enemies/BaseEnemy.h"

#include "core/Static.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

#include <any>

float Attack::OrderCoolDown() {
    // Half a second longer than ResetCoolDown gives: a setting of 1 makes 1.5.
    return Static::enemyAttackCoolDown + 0.5f;
}

void Attack::OnEnable() {
    StartCountDown();
}

void Attack::Action(ActionArgs args) {
    EnemyBehavior::Action(args);
    auto action = FirstArgAs<ActionType>(args);
    if (action == ActionType::Shoot || action == ActionType::ShootFree || action == ActionType::AimShoot)
        if (BaseEnemy* body = Body()) {
            std::any order[] = {*action};
            body->Action(order);
        }
    coolDown = OrderCoolDown();
    StartCountDown();
}

void Attack::ResetCoolDown() {
    coolDown = Static::enemyAttackCoolDown;
}

void Attack::StartCountDown() {
    // One count-down at a time, so the cool-down runs at the speed of time.
    StopRoutine(countDown);
    // An inactive object starts no count; coolDown keeps what is left until OnEnable starts one.
    if (gameObject()->activeInHierarchy())
        countDown = StartRoutine(CountDown());
}

engine::Routine Attack::CountDown() {
    while (coolDown > 0) {
        coolDown -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}
