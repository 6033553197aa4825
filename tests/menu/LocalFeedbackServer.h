#pragma once
// The development feedback server on 127.0.0.1 at a free port, for the length of a test.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "FeedbackServer.h"

class LocalFeedbackServer {
public:
    LocalFeedbackServer()
        : dbPath_(std::filesystem::temp_directory_path() /
                  ("playroom-feedback-" + std::to_string(::getpid()) + "-" +
                   std::to_string(++counter()) + ".sqlite")),
          store_((std::filesystem::remove(dbPath_), dbPath_.string())),
          server_(store_, nullptr) {
        port_ = server_.bind("127.0.0.1", 0);
        thread_ = std::thread([this] { server_.serve(); });
    }
    ~LocalFeedbackServer() {
        server_.stop();
        thread_.join();
        std::filesystem::remove(dbPath_);
    }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    FeedbackStore& store() { return store_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dbPath_;
    FeedbackStore store_;
    FeedbackServer server_;
    int port_ = -1;
    std::thread thread_;
};
