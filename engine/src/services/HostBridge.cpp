/*
 * Keeps a table of host classes and calls their functions by class, method name and signature.
 * Finding a method yields a HostMethodRef made of names, not a pointer, so a call looks the
 * function up again and notices a class that was replaced or unregistered in between. Calls are
 * emitted as events before that lookup, and one that finds no function logs a warning and returns
 * a default value.
 */
#include "engine/HostBridge.h"

#include "engine/Log.h"
#include "engine/EventLog.h"
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Overloads stay apart because the signature is part of the key: "isUserAgreeYszc" with "(Z)V"
// gives "isUserAgreeYszc(Z)V".
std::string methodKey(const std::string& name, const std::string& signature) { return name + signature; }

Json toJson(const HostValue& v) {
    // One overload for each kind of value, so a kind added to HostValue needs its own here. An
    // empty value becomes null.
    struct Visitor {
        Json operator()(std::monostate) const { return nullptr; }
        Json operator()(bool b) const { return b; }
        Json operator()(int i) const { return i; }
        Json operator()(const std::string& s) const { return s; }
        Json operator()(const HostObject& o) const { return {{"class", o.className}, {"handle", o.handle}}; }
    };
    return std::visit(Visitor{}, v);
}

Json toJson(const std::vector<HostValue>& args) {
    // Starts as an array, so a call without arguments shows as [] and not as null.
    Json list = Json::array();
    for (const HostValue& a : args) list.push_back(toJson(a));
    return list;
}

void logCall(EventLog* events, const HostMethodRef& m, const std::vector<HostValue>& args) {
    if (!events) return;
    events->emit("host-call",
                  {{"class", m.className}, {"method", m.name}, {"signature", m.signature}, {"args", toJson(args)}});
}

template <class Fn>
const Fn* lookup(const std::map<std::string, Fn>& table, const HostMethodRef& m) {
    auto it = table.find(methodKey(m.name, m.signature));
    // Points into the class's own table, so it is good only while the class is held and the entry
    // stays.
    return it == table.end() ? nullptr : &it->second;
}

HostValue missing(const char* kind, const HostMethodRef& m) {
    logWarning(std::string("host: no ") + kind + " " + m.className + "." + m.name + m.signature);
    return {};
}

}  // namespace

std::string hostArgsJson(const std::vector<HostValue>& args) { return toJson(args).dump(); }

void logHostCall(const HostCall& call) {
    std::string shown;
    // The separator goes in front of each value but the first: the arguments 1 and "a" are shown
    // as (1, "a").
    for (const HostValue& a : call.args) shown += (shown.empty() ? "" : ", ") + toJson(a).dump();
    logInfo("host: " + call.method + "(" + shown + ")");
}

void HostClass::addStatic(const std::string& name, const std::string& signature, StaticFn fn) {
    // Adding the same name and signature again replaces the earlier function.
    statics_[methodKey(name, signature)] = std::move(fn);
}

void HostClass::addMethod(const std::string& name, const std::string& signature, MethodFn fn) {
    methods_[methodKey(name, signature)] = std::move(fn);
}

void HostBridge::registerClass(const std::string& className, std::shared_ptr<HostClass> cls) {
    // Replaces a class already registered under this name; a call running in the old one still
    // holds it.
    classes_[className] = std::move(cls);
}

void HostBridge::unregisterClass(const std::string& className) { classes_.erase(className); }

std::optional<HostMethodRef> HostBridge::findStatic(const std::string& className, const std::string& name,
                                                    const std::string& signature) const {
    std::shared_ptr<HostClass> cls = classOf(className);
    // Only the static table is searched, so an instance method of the same name and signature is
    // not found here.
    if (!cls || !cls->statics_.count(methodKey(name, signature))) return std::nullopt;
    return HostMethodRef{className, name, signature, true};
}

std::optional<HostMethodRef> HostBridge::findMethod(const std::string& className, const std::string& name,
                                                    const std::string& signature) const {
    std::shared_ptr<HostClass> cls = classOf(className);
    if (!cls || !cls->methods_.count(methodKey(name, signature))) return std::nullopt;
    return HostMethodRef{className, name, signature, false};
}

std::shared_ptr<HostClass> HostBridge::classOf(const std::string& className) const {
    auto it = classes_.find(className);
    // Returns a shared pointer, not a reference into the map, which is what lets callers hold on
    // to the class.
    return it == classes_.end() ? nullptr : it->second;
}

// The class is held through each call, so a call that unregisters its own class is safe.
HostValue HostBridge::callStatic(const HostMethodRef& m, const std::vector<HostValue>& args) {
    // Emitted first, so the event stream shows the call even when nothing answers it, and ahead of
    // events the function itself emits.
    logCall(events_, m, args);
    std::shared_ptr<HostClass> cls = classOf(m.className);
    const HostClass::StaticFn* fn = cls ? lookup(cls->statics_, m) : nullptr;
    return fn ? (*fn)(args) : missing("static method", m);
}

HostValue HostBridge::call(const HostObject& target, const HostMethodRef& m, const std::vector<HostValue>& args) {
    logCall(events_, m, args);
    // The class comes from the method reference, not from target, which is only passed on to the
    // function.
    std::shared_ptr<HostClass> cls = classOf(m.className);
    const HostClass::MethodFn* fn = cls ? lookup(cls->methods_, m) : nullptr;
    return fn ? (*fn)(target, args) : missing("method", m);
}

}  // namespace engine
