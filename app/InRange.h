#pragma once
#include <string>

/// `value` when it lies in lo..hi, else the nearest end of that range, with one warning line
/// naming `what` (stored settings and hand-over values are outside input).
int inRange(int value, int lo, int hi, const std::string& what);

/// The stored int `key` (or `def` when absent), brought into lo..hi as inRange does; the
/// warning names the scene `who` and the key.
int storedInRange(const char* key, int def, int lo, int hi, const std::string& who);
