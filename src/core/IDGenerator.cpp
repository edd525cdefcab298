/*
 * Derives ids from the clock; the remainder always fits an int.
 */
#include "core/IDGenerator.h"

#include "core/Static.h"

int IDGenerator::IntIdGenerator() {
    return static_cast<int>(Static::CurrentTimeInMilliSec() % 1000000000);
}
