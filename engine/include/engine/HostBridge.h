#pragma once
// Stands for the host activity reached through the platform's native interface: methods are
// found by class, name and signature and then called. Every call is logged (`host-call`).
// The bridge only routes: the runtime registers the host activity (services/HostActivity),
// whose calls go on to the backend's `hostCall`; tests register fakes.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct HostObject {
    std::string className;
    int handle = 0;
};
using HostValue = std::variant<std::monostate, bool, int, std::string, HostObject>;

/// A class the host offers: static and instance methods keyed by name + signature.
class HostClass {
public:
    using StaticFn = std::function<HostValue(const std::vector<HostValue>&)>;
    using MethodFn = std::function<HostValue(const HostObject&, const std::vector<HostValue>&)>;
    void addStatic(const std::string& name, const std::string& signature, StaticFn fn);
    void addMethod(const std::string& name, const std::string& signature, MethodFn fn);

private:
    friend class HostBridge;
    std::map<std::string, StaticFn> statics_;  // name + signature
    std::map<std::string, MethodFn> methods_;
};

struct HostMethodRef {
    std::string className, name, signature;
    bool isStatic = false;
};

/// A call into the host, as the platform receives it.
struct HostCall {
    std::string className, method, signature;
    std::vector<HostValue> args;
};
/// The arguments as JSON text, as the event log shows them.
std::string hostArgsJson(const std::vector<HostValue>& args);
/// Logs the call as one line ("host: isUserAgreeYszc(true)"): what the desktop's host does.
void logHostCall(const HostCall& call);

class EventLog;

class HostBridge {
public:
    /// Every call is logged to `events` when given.
    explicit HostBridge(EventLog* events = nullptr) : events_(events) {}
    void registerClass(const std::string& className, std::shared_ptr<HostClass> cls);
    void unregisterClass(const std::string& className);
    std::optional<HostMethodRef> findStatic(const std::string& className, const std::string& name,
                                            const std::string& signature) const;
    std::optional<HostMethodRef> findMethod(const std::string& className, const std::string& name,
                                            const std::string& signature) const;
    HostValue callStatic(const HostMethodRef& m, const std::vector<HostValue>& args);
    HostValue call(const HostObject& target, const HostMethodRef& m,
                   const std::vector<HostValue>& args);

private:
    std::shared_ptr<HostClass> classOf(const std::string& className) const;
    std::map<std::string, std::shared_ptr<HostClass>> classes_;
    EventLog* events_;
};

}  // namespace engine
