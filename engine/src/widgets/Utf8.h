#pragma once
// Code-point arithmetic on well-formed UTF-8 text, for limits counted in characters rather
// than bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

/// The well-formed code points of `s` (engine/Utf8.h decodes), in order; the edit box drops
/// ill-formed bytes rather than showing them.
std::string wellFormed(std::string_view s);

/// Number of code points in well-formed text.
size_t length(std::string_view s);

/// The first `count` code points of well-formed text.
std::string_view prefix(std::string_view s, size_t count);

/// Byte offset where the last code point of well-formed text starts (0 for empty text).
size_t lastStart(std::string_view s);

}  // namespace engine::utf8
