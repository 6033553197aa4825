/*
 * Formats ints as decimal text, for example -5 as "-5".
 */
#include "util/IntText.h"

std::string changeIntToString(int value) { return std::to_string(value); }
