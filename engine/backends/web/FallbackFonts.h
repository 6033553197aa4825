#pragma once
// The CJK and symbol fonts come after the page's first package: only texts with characters
// the system font lacks need them (Chinese texts, typed Chinese or emoji).
namespace engine::web {

/// True once the fallback fonts are in their place, or could not be fetched.
bool fallbackFontsSettled();

}  // namespace engine::web
