#pragma once
#include <string>
#include <vector>

namespace engine {

/// Platform services outside the game window.
class Platform {
public:
    explicit Platform(bool headless) : headless_(headless) {}
    /// Logs `open-url`; the desktop starts the system browser (argument vector, no shell),
    /// headless only records.
    void openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

private:
    bool headless_;
    std::vector<std::string> opened_;
};

}  // namespace engine
