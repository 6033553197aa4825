#include "engine/HostBridge.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

std::string methodKey(const std::string& name, const std::string& signature) { return name + signature; }

Json toJson(const HostValue& v) {
    struct Visitor {
        Json operator()(std::monostate) const { return nullptr; }
        Json operator()(bool b) const { return b; }
        Json operator()(int i) const { return i; }
        Json operator()(const std::string& s) const { return s; }
        Json operator()(const HostObject& o) const { return {{"class", o.className}, {"handle", o.handle}}; }
    };
    return std::visit(Visitor{}, v);
}

void logCall(const HostMethodRef& m, const std::vector<HostValue>& args) {
    if (!Runtime::exists()) return;
    Json list = Json::array();
    for (const HostValue& a : args) list.push_back(toJson(a));
    events().emit("host-call",
                  {{"class", m.className}, {"method", m.name}, {"signature", m.signature}, {"args", list}});
}

template <class Fn>
const Fn* lookup(const std::map<std::string, Fn>& table, const HostMethodRef& m) {
    auto it = table.find(methodKey(m.name, m.signature));
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

void HostClass::addStatic(const std::string& name, const std::string& signature, StaticFn fn) {
    statics_[methodKey(name, signature)] = std::move(fn);
}

void HostClass::addMethod(const std::string& name, const std::string& signature, MethodFn fn) {
    methods_[methodKey(name, signature)] = std::move(fn);
}

void HostBridge::registerClass(const std::string& className, std::shared_ptr<HostClass> cls) {
    classes_[className] = std::move(cls);
}

void HostBridge::unregisterClass(const std::string& className) { classes_.erase(className); }

std::optional<HostMethodRef> HostBridge::findStatic(const std::string& className, const std::string& name,
                                                    const std::string& signature) const {
    auto it = classes_.find(className);
    if (it == classes_.end() || !it->second->statics_.count(methodKey(name, signature))) return std::nullopt;
    return HostMethodRef{className, name, signature, true};
}

std::optional<HostMethodRef> HostBridge::findMethod(const std::string& className, const std::string& name,
                                                    const std::string& signature) const {
    auto it = classes_.find(className);
    if (it == classes_.end() || !it->second->methods_.count(methodKey(name, signature))) return std::nullopt;
    return HostMethodRef{className, name, signature, false};
}

HostValue HostBridge::callStatic(const HostMethodRef& m, const std::vector<HostValue>& args) {
    logCall(m, args);
    auto it = classes_.find(m.className);
    const HostClass::StaticFn* fn = it == classes_.end() ? nullptr : lookup(it->second->statics_, m);
    if (!fn) {
        logWarning("host: no static method " + m.className + "." + m.name + m.signature);
        return {};
    }
    // Keep the class alive even if the call unregisters it.
    std::shared_ptr<HostClass> keep = it->second;
    return (*fn)(args);
}

HostValue HostBridge::call(const HostObject& target, const HostMethodRef& m, const std::vector<HostValue>& args) {
    logCall(m, args);
    auto it = classes_.find(m.className);
    const HostClass::MethodFn* fn = it == classes_.end() ? nullptr : lookup(it->second->methods_, m);
    if (!fn) {
        logWarning("host: no method " + m.className + "." + m.name + m.signature);
        return {};
    }
    std::shared_ptr<HostClass> keep = it->second;
    return (*fn)(target, args);
}

}  // namespace engine
