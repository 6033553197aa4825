#pragma once
// How long the HTTP client waits: its own header, so the runtime's settings need not pull in
// the client.
namespace engine {

struct HttpOptions {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
};

}  // namespace engine
