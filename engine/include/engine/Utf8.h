#pragma once
// The one UTF-8 decoder. Ill-formed input (stray continuation bytes, overlong forms,
// surrogates, values past U+10FFFF, a sequence cut short) gives U+FFFD once for each maximal
// subpart, the longest start of a valid sequence, as Unicode recommends: one bad byte never
// swallows the good text after it, and a loop over outside text never runs past its end.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct CodePoint {
    uint32_t value;          ///< U+FFFD where the bytes are ill-formed
    std::string_view bytes;  ///< its bytes in the source text
    bool valid;              ///< false for the U+FFFD that stands for ill-formed bytes
};

std::vector<CodePoint> decodeUtf8(std::string_view text);

}  // namespace engine
