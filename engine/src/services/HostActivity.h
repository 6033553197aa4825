#pragma once
// The host application's activity as every platform offers it: the static "rtnActivity" hands
// out the activity object, the instance method "isUserAgreeYszc" takes the consent answer.
// What the host does with each call is the platform's (the backend's `hostCall`).
#include <functional>
#include <memory>
#include <string>

#include "engine/HostBridge.h"

namespace engine {

std::shared_ptr<HostClass> makeHostActivity(const std::string& className,
                                            std::function<void(const HostCall&)> platform);

}  // namespace engine
