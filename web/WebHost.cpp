/*
 * Registers a host class whose two methods pass their calls on to the page. Each lambda calls
 * forward, which turns the arguments into JSON text and hands it to js_host_call, where the page's
 * hook gets one object describing the call. Nothing comes back from the hook, so the values
 * returned to the game are fixed here.
 */
#include "web/WebHost.h"

#include <emscripten.h>

#include <memory>

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// The hook is looked up on each call, so the page may set or replace it at any time. An exception
// it throws ends as a console warning and does not reach the game.
EM_JS(void, js_host_call, (const char* classPtr, const char* methodPtr, const char* signaturePtr,
                           const char* argsJson), {
    const hook = Module.playroomHost || ((call) => console.log("host: " + JSON.stringify(call)));
    try {
        hook({ className: UTF8ToString(classPtr), method: UTF8ToString(methodPtr),
               signature: UTF8ToString(signaturePtr), args: JSON.parse(UTF8ToString(argsJson)) });
    } catch (e) {
        console.warn("playroom: the host hook failed: " + e);
    }
});

// Keeps the argument order. A host object is sent as its class name only, and a value of none of
// the four types becomes null.
nlohmann::json toJson(const std::vector<HostValue>& args) {
    nlohmann::json out = nlohmann::json::array();
    for (const HostValue& v : args) {
        if (const bool* b = std::get_if<bool>(&v)) out.push_back(*b);
        else if (const int* i = std::get_if<int>(&v)) out.push_back(*i);
        else if (const std::string* s = std::get_if<std::string>(&v)) out.push_back(*s);
        else if (const HostObject* o = std::get_if<HostObject>(&v)) out.push_back({{"object", o->className}});
        else out.push_back(nullptr);
    }
    return out;
}

void forward(const std::string& className, const char* method, const char* signature,
             const std::vector<HostValue>& args) {
    // The temporary JSON string lives until this call returns, and the script has copied it by
    // then.
    js_host_call(className.c_str(), method, signature, toJson(args).dump().c_str());
}

}  // namespace

void registerWebHost(HostBridge& bridge, const std::string& className) {
    auto cls = std::make_shared<HostClass>();
    // className is captured by value because the lambdas outlive this function's reference.
    cls->addStatic("rtnActivity", "()Ljava/lang/Object;",
                   [className](const std::vector<HostValue>& args) -> HostValue {
                       forward(className, "rtnActivity", "()Ljava/lang/Object;", args);
                       return HostObject{className, 1};
                   });
    // A call with true reaches the hook with signature "(Z)V" and args [true].
    cls->addMethod("isUserAgreeYszc", "(Z)V",
                   [className](const HostObject&, const std::vector<HostValue>& args) -> HostValue {
                       forward(className, "isUserAgreeYszc", "(Z)V", args);
                       return {};
                   });
    bridge.registerClass(className, std::move(cls));
}
