#pragma once
// The development feedback server on 127.0.0.1 at a free port, for the length of a test.
#include <string>
#include <thread>

#include "FeedbackServer.h"
#include "engine/RuntimeTestSupport.h"

class LocalFeedbackServer {
public:
    LocalFeedbackServer() : store_(dir_.path() + "/feedback.sqlite"), server_(store_, nullptr) {
        port_ = server_.bind("127.0.0.1", 0);
        thread_ = std::thread([this] { server_.serve(); });
    }
    ~LocalFeedbackServer() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    FeedbackStore& store() { return store_; }

private:
    enginetest::TempDir dir_;
    FeedbackStore store_;
    FeedbackServer server_;
    int port_ = -1;
    std::thread thread_;
};
