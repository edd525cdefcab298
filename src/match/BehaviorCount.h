#pragma once

// The counts that the wave behaviours draw from their balance amounts.
class BehaviorCount {
public:
    // The whole part of the amount, plus one with a chance equal to its fractional part; an amount
    // below 1 gives 0.
    static int FromAmount(float amount);
    // How many one wake-up orders: a random whole number from 1 to the limit, 1 for a limit of 0 or 1.
    static int Draw(int limit);
    // A random wait of whole hundredths from 0.25 to 0.75 s between two orders of a sequence.
    static float OrderGap();
};
