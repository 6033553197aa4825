#pragma once
// HTTP front of the development feedback server: POST of the two forms, 200 when stored (or
// when its Idempotency-Key was stored before: the repeat is not stored again), 400 for an
// invalid form or key, 500 when the store fails. Pages of any origin may post (CORS).
#include <functional>
#include <memory>
#include <string>

#include "FeedbackStore.h"

namespace httplib {
class Server;
}

class FeedbackServer {
public:
    /// `print` receives one line per stored request (control characters replaced).
    FeedbackServer(FeedbackStore& store, std::function<void(const std::string&)> print);
    ~FeedbackServer();

    /// Binds `host`:`port` (0 = any free port); the bound port, or -1.
    int bind(const std::string& host, int port);
    /// Serves until stop(); call after bind().
    bool serve();
    void stop();

private:
    FeedbackStore& store_;
    std::function<void(const std::string&)> print_;
    std::unique_ptr<httplib::Server> http_;
};

/// A line safe to print on a terminal: bytes below 0x20 and 0x7f become '?'.
std::string printable(const std::string& text);
