#pragma once
// The pixel bytes (width x height x 4) of every texture alive in the process: cached ones,
// label pictures and pictures added by hand alike. The texture cache keeps the total under its
// budget by dropping what only it holds.
#include <cstddef>

namespace engine {

size_t heldPixelBytes();

}  // namespace engine
