#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <string>

namespace engine {

class GameObject;

// The base of every bullet pattern. Shot() fires the pattern as a step routine of this object: line
// after line, `nextLineDelay` seconds apart, each line a set of bullets taken from the bullet pool at
// this object's position and moved by a BulletMover. Firing again while a pattern runs starts another
// beside it; shooting() holds while any runs. Parking or destroying the object ends them, as does
// StopShot().
//
// Angles are degrees counter-clockwise from up, so 180 fires down the screen. With `aiming` and a
// target, every line is centred on the direction to the target as it is at that moment.
//
// A kind says how many lines its pattern has and what each line fires (LineCount, FireLine); a
// derived shot of the game's can instead replace Shot() and call other shots' Shot().
class BaseShot : public Component {
public:
    std::string bulletName; // the bullet template, as the pool knows it
    int bulletNum = 10;
    float bulletSpeed = 2;
    float accelerationSpeed = 0;
    // Each bullet's speed drawn from [randomSpeedMin, randomSpeedMax] instead of bulletSpeed.
    bool useRandomSpeed = false;
    float randomSpeedMin = 1, randomSpeedMax = 3;
    float angle = 180;       // centre of an unaimed pattern
    float betweenAngle = 10; // between neighbours of a fan, or per step of a spiral
    int wayNum = 5;          // bullets per fan of n-way shots
    float nextLineDelay = 0.1f;
    Ref<Transform> targetTransform;
    bool aiming = false;
    // Left to the program that drives the shot (a group marks the children it is about to fire).
    bool busy = false;

    virtual void Shot();
    void StopShot();
    bool shooting() const { return running_ > 0; }

    // The centre of the next line: towards the target when aiming at one, else `angle`.
    float CenterAngle() const;

protected:
    struct Line {
        int index;
        float center;      // this line's centre
        float firstCenter; // the centre of the pattern's first line
    };
    virtual int LineCount() const = 0;
    virtual void FireLine(const Line& line) = 0;

    // One bullet from the pool, started along `bulletAngle`; null when the pool had none.
    GameObject* FireBullet(float bulletAngle, float speed);
    // bulletSpeed, or a random draw when useRandomSpeed.
    float NextSpeed() const;

private:
    Routine Fire();
    int running_ = 0;
};

} // namespace engine
