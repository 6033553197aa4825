/*
 * Answers the two form posts over HTTP through one shared handler, which parses, stores and only
 * then prints, so a printed line stands for a stored row. bind() must succeed before serve(),
 * which blocks until stop().
 */
#include "FeedbackServer.h"

#include <httplib.h>

namespace {
constexpr size_t kMaxBody = 64 * 1024;  // a comment is at most 500 characters
}

std::string printable(const std::string& text) {
    std::string out = text;
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as below 0x20
    // without the cast.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

FeedbackServer::FeedbackServer(FeedbackStore& store, std::function<void(const std::string&)> print)
    : store_(store), print_(std::move(print)), http_(std::make_unique<httplib::Server>()) {
    http_->set_payload_max_length(kMaxBody);
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        auto entry = parseFeedback(req.path, req.body);
        if (!entry) {
            res.status = 400;
            res.set_content("invalid form\n", "text/plain");
            return;
        }
        if (!store_.add(*entry)) {
            res.status = 500;
            res.set_content("not stored\n", "text/plain");
            return;
        }
        if (print_) print_("POST " + entry->path + " " + printable(entry->body));
        res.status = 200;
        res.set_content("ok\n", "text/plain");
    };
    http_->Post(kCommentPath, handle);
    http_->Post(kDelAccountPath, handle);
}

FeedbackServer::~FeedbackServer() { stop(); }

int FeedbackServer::bind(const std::string& host, int port) {
    // bind_to_any_port returns the chosen port or -1, while bind_to_port returns only a bool, so
    // the requested port is handed back.
    if (port == 0) return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

bool FeedbackServer::serve() { return http_->listen_after_bind(); }

void FeedbackServer::stop() { http_->stop(); }
