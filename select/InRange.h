#pragma once
#include <string>

/// `value` when it lies in lo..hi, else the nearest end of that range, with one warning line
/// naming `what` (stored settings and hand-over values are outside input).
int inRange(int value, int lo, int hi, const std::string& what);
