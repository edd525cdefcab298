#pragma once

#include <any>
#include <optional>
#include <span>

// What a behaviour asks an enemy body to perform. Stored as its number.
enum class ActionType { Dive = 0, Shoot = 1, Stalk = 2, Retreat = 3, ShootFree = 4, AimShoot = 5 };

// A command between the wave engine, the behaviour components and the bodies: the first argument is a
// boxed ActionType (a BehaviorType for the dive behaviour), optional arguments follow. Callers keep
// the arguments in a local array: `std::any args[] = {ActionType::Shoot}; body->Action(args);`.
using ActionArgs = std::span<const std::any>;

// The first argument read as T, or nothing when it is missing or of another type.
template <typename T> std::optional<T> FirstArgAs(ActionArgs args) {
    if (args.empty())
        return std::nullopt;
    if (const T* value = std::any_cast<T>(&args[0]))
        return *value;
    return std::nullopt;
}

inline bool IsAction(ActionArgs args, ActionType action) {
    return FirstArgAs<ActionType>(args) == action;
}
