#pragma once
// Walking UTF-8 text one code point at a time. Bytes that are not valid UTF-8 come out as
// U+FFFD, one byte each, so text from outside can never make a loop run past its end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CodePoint {
    uint32_t value;
    std::string_view bytes;  ///< its bytes in the source text
};

std::vector<CodePoint> decodeUtf8(std::string_view text);

}  // namespace engine
