#pragma once
// How long the HTTP client waits: its own header, so the runtime's settings need not pull in
// the client.
#include <cstddef>

namespace engine {

struct HttpOptions {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    /// A longer answer is cut off and delivered as an error (no caller reads big bodies).
    size_t maxBodyBytes = size_t(1) << 20;
};

}  // namespace engine
