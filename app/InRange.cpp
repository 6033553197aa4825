/*
 * Clamps integers into a range, logging a warning whenever that changes the value.
 */
#include "app/InRange.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"

int inRange(int value, int lo, int hi, const std::string& what) {
    if (value >= lo && value <= hi) return value;
    // With 1..9, 0 becomes 1 and 12 becomes 9.
    const int used = value < lo ? lo : hi;
    engine::logWarning(what + " " + std::to_string(value) + " is outside " + std::to_string(lo) +
                       ".." + std::to_string(hi) + "; using " + std::to_string(used));
    return used;
}

// The default is clamped too when the key is absent.
int storedInRange(const char* key, int def, int lo, int hi, const std::string& who) {
    return inRange(engine::settings().getInt(key, def), lo, hi,
                   who + ": stored \"" + key + "\"");
}
