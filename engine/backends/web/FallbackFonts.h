#pragma once
// The CJK and symbol fonts come after the page's first package: only texts with characters
// the system font lacks need them (Chinese texts, typed Chinese or emoji).
namespace engine::web {

/// True from the start of the fetch until the fonts are in their place or could not be fetched.
bool fallbackFontsInFlight();

}  // namespace engine::web
