/*
 * Registers under className a host class with two entry points: a static call that hands out an
 * activity object, and a method on it that logs the consent flag and returns no value.
 */
#include "app/DesktopHost.h"

#include <memory>

#include "engine/Log.h"

using namespace engine;

void registerDesktopHost(HostBridge& bridge, const std::string& className) {
    auto cls = std::make_shared<HostClass>();
    cls->addStatic("rtnActivity", "()Ljava/lang/Object;",
                   [className](const std::vector<HostValue>&) -> HostValue {
                       return HostObject{className, 1};
                   });
    cls->addMethod("isUserAgreeYszc", "(Z)V",
                   [](const HostObject&, const std::vector<HostValue>& args) -> HostValue {
                       // A missing or non-bool argument leaves null, which is logged as "?".
                       const bool* agree = args.empty() ? nullptr : std::get_if<bool>(&args[0]);
                       logInfo(std::string("host: isUserAgreeYszc(") +
                               (agree ? (*agree ? "true" : "false") : "?") + ")");
                       return {};
                   });
    bridge.registerClass(className, std::move(cls));
}
