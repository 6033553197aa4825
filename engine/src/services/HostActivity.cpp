/*
 * Builds a host class with two entries that pass their calls on to the platform callback. Callers
 * must look them up with exactly these signatures, since name and signature together form the key.
 */
#include "services/HostActivity.h"

namespace engine {

std::shared_ptr<HostClass> makeHostActivity(const std::string& className,
                                            std::function<void(const HostCall&)> platform) {
    auto activity = std::make_shared<HostClass>();
    activity->addStatic("rtnActivity", "()Ljava/lang/Object;",
                        [className, platform](const std::vector<HostValue>& args) -> HostValue {
                            platform({className, "rtnActivity", "()Ljava/lang/Object;", args});
                            // The handle is the same on each call, so callers get equal objects,
                            // whatever the platform did with the call.
                            return HostObject{className, 1};
                        });
    activity->addMethod("isUserAgreeYszc", "(Z)V",
                        [className, platform](const HostObject&, const std::vector<HostValue>& args) -> HostValue {
                            platform({className, "isUserAgreeYszc", "(Z)V", args});
                            return {};
                        });
    return activity;
}

}  // namespace engine
