#pragma once
// The development feedback server on 127.0.0.1 at a free port (or the one given), for the
// length of a test.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "FeedbackServer.h"
#include "engine/RuntimeTestSupport.h"

class LocalFeedbackServer {
public:
    explicit LocalFeedbackServer(int port = 0) : store_(dir_.path() + "/feedback.sqlite"), server_(store_, nullptr) {
        port_ = server_.bind("127.0.0.1", port);
        thread_ = std::thread([this] { server_.serve(); });
    }
    ~LocalFeedbackServer() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    /// A port on 127.0.0.1 that nobody listens on (for now): a server that is down.
    static int freePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) == 0;
        close(fd);
        return ok ? ntohs(a.sin_port) : -1;
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    FeedbackStore& store() { return store_; }

private:
    enginetest::TempDir dir_;
    FeedbackStore store_;
    FeedbackServer server_;
    int port_ = -1;
    std::thread thread_;
};
