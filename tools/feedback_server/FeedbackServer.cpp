/*
 * Answers the form posts over HTTP: the handler parses the body, attaches the key header, hands
 * the entry to the store and turns the store's verdict into a status. Both paths share one
 * handler, so the forms are told apart by the request path alone. Call bind before serve, which
 * blocks its thread until stop is called from elsewhere.
 */
#include "FeedbackServer.h"

#include <httplib.h>

namespace {
constexpr size_t kMaxBody = 64 * 1024;  // a comment is at most 500 characters
}

std::string printable(const std::string& text) {
    std::string out = text;
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative without the cast and become
    // '?'.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

FeedbackServer::FeedbackServer(FeedbackStore& store, std::function<void(const std::string&)> print)
    : store_(store), print_(std::move(print)), http_(std::make_unique<httplib::Server>()) {
    http_->set_payload_max_length(kMaxBody);
    // A page of another origin may read the answers; its key header makes the browser ask first.
    http_->set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    auto preflight = [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "POST");
        // The browser withholds the real post unless the key header is named here.
        res.set_header("Access-Control-Allow-Headers", "Content-Type, Idempotency-Key");
        res.set_header("Access-Control-Max-Age", "86400");
    };
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        auto entry = parseFeedback(req.path, req.body);
        const bool keyed = req.has_header("Idempotency-Key");
        if (entry && keyed) entry->key = req.get_header_value("Idempotency-Key");
        // A missing header is fine and leaves the key empty; a header that is present but empty
        // gets 400.
        if (!entry || (keyed && !validIdempotencyKey(entry->key))) {
            res.status = 400;
            res.set_content(entry ? "invalid Idempotency-Key\n" : "invalid form\n", "text/plain");
            return;
        }
        switch (store_.add(*entry)) {
            case FeedbackStore::Added::failed:
                res.status = 500;
                res.set_content("not stored\n", "text/plain");
                return;
            case FeedbackStore::Added::repeat:
                // The key is printed as it is because the check above admits only 0x21 to 0x7e.
                if (print_) print_("POST " + entry->path + " again (key " + entry->key + "): not stored twice");
                res.status = 200;
                res.set_content("ok, already received\n", "text/plain");
                return;
            case FeedbackStore::Added::stored:
                break;
        }
        if (print_) print_("POST " + entry->path + " " + printable(entry->body));
        res.status = 200;
        res.set_content("ok\n", "text/plain");
    };
    for (const char* path : {kCommentPath, kDelAccountPath}) {
        http_->Post(path, handle);
        http_->Options(path, preflight);
    }
}

FeedbackServer::~FeedbackServer() { stop(); }

int FeedbackServer::bind(const std::string& host, int port) {
    // With port 0 the system picks the port, so the caller learns it only from the return value.
    if (port == 0) return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

bool FeedbackServer::serve() { return http_->listen_after_bind(); }

void FeedbackServer::stop() { http_->stop(); }
