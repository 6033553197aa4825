#pragma once
// Numbers as text in the record databases' statements.
#include <string>

/// Decimal text of an int, with a leading "-" for negative values.
std::string changeIntToString(int value);
