#pragma once

// The health pair of an enemy body. Nothing keeps health from going below 0.
struct IHealth {
    float health = 0;
    float maxHealth = 0;

    float CurrentHealth() const { return health; }
    float MaxHealth() const { return maxHealth; }
    void SetHealth(float value) { health = value; }
    void SetMaxHealth(float value) { maxHealth = value; }
    // True when the new health is at or below 0.
    bool TakeDamage(float damage) {
        health -= damage;
        return health <= 0;
    }
    // A fraction: 1 at full health.
    float GetHealthLeftPercent() const { return health / maxHealth; }
};
