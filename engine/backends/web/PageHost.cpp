/*
 * Hands each host call to the page as one object with its arguments parsed from JSON; an exception
 * from the hook ends as a console warning and does not reach the C++ caller.
 */
#include "PageHost.h"

#include <emscripten.h>

namespace engine::web {

namespace {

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

}  // namespace

void callPageHost(const HostCall& call) {
    // The temporary JSON string lives until this synchronous call returns, so the script must copy
    // it, as UTF8ToString does.
    js_host_call(call.className.c_str(), call.method.c_str(), call.signature.c_str(),
                 hostArgsJson(call.args).c_str());
}

}  // namespace engine::web
