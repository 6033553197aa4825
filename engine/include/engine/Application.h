#pragma once
#include <string>

namespace engine {

/// The application's hooks, called by the backend's main loop.
class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    /// After a failed launch: what went wrong, in words for the user ("" when it has no more to say).
    virtual std::string launchFailure() const { return {}; }
};

}  // namespace engine
