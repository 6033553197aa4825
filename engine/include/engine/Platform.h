#pragma once
#include <string>
#include <vector>

namespace engine {

class Backend;
class EventLog;

/// Platform services outside the game window, carried out by the backend.
class Platform {
public:
    Platform(Backend& backend, EventLog& events) : backend_(backend), events_(events) {}
    /// Logs `open-url` and hands the address to the backend (the desktop starts the system
    /// browser; headless only records).
    void openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

private:
    Backend& backend_;
    EventLog& events_;
    std::vector<std::string> opened_;
};

}  // namespace engine
