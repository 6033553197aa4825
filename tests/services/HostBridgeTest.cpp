/*
 * Exercises the bridge through which the program calls methods of its host by class name, method
 * name and JNI-style signature. A call takes two steps: a lookup yields a reference or nothing,
 * and that reference is then called with a list of values. The tests follow the call to a
 * registered class, to the event log, to the backend and to the desktop's log line. Instance calls
 * also need a HostObject, which is obtained first from the static getter.
 */
#include "engine/HostBridge.h"

#include <gtest/gtest.h>

#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/HeadlessWrapper.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/RuntimeTestSupport.h"
#include <nlohmann/json.hpp>

using namespace engine;

TEST(HostBridge, FindsMethodsByClassNameAndSignatureAndLogsEachCall) {
    enginetest::RuntimeFixture f;

    // The lambda below stores its arguments here by reference, so the test can look at them after
    // the call has returned.
    std::vector<HostValue> received;
    auto activity = std::make_shared<HostClass>();
    activity->addStatic("rtnActivity", "()Ljava/lang/Object;",
                        [](const std::vector<HostValue>&) -> HostValue { return HostObject{"AppActivity", 7}; });
    activity->addMethod("isUserAgreeYszc", "(Z)V", [&](const HostObject& self, const std::vector<HostValue>& args) {
        EXPECT_EQ(self.handle, 7);
        received = args;
        return HostValue{};
    });
    HostBridge& host = f.rt->host();
    host.registerClass("org/playroom/app/AppActivity", activity);

    // The lookup needs all its parts to match: here the signature differs, then the class, then
    // the kind of method.
    EXPECT_FALSE(host.findStatic("org/playroom/app/AppActivity", "rtnActivity", "()V"));
    EXPECT_FALSE(host.findStatic("org/playroom/app/Other", "rtnActivity", "()Ljava/lang/Object;"));
    EXPECT_FALSE(host.findMethod("org/playroom/app/AppActivity", "rtnActivity", "()Ljava/lang/Object;"))
        << "a static is not an instance method";
    auto getter = host.findStatic("org/playroom/app/AppActivity", "rtnActivity", "()Ljava/lang/Object;");
    auto agree = host.findMethod("org/playroom/app/AppActivity", "isUserAgreeYszc", "(Z)V");
    ASSERT_TRUE(getter && agree);

    // The static call returns the object with handle 7 made by the lambda above. Passing it on to
    // the instance method lets that method check that it received the same handle.
    HostValue self = host.callStatic(*getter, {});
    ASSERT_TRUE(std::holds_alternative<HostObject>(self));
    host.call(std::get<HostObject>(self), *agree, {true});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(std::get<bool>(received[0]), true);

    auto calls = f.eventsOf("host-call");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["class"], "org/playroom/app/AppActivity");
    EXPECT_EQ(calls[0]["method"], "rtnActivity");
    EXPECT_EQ(calls[0]["signature"], "()Ljava/lang/Object;");
    EXPECT_EQ(calls[0]["args"], Json::array());
    EXPECT_EQ(calls[1]["method"], "isUserAgreeYszc");
    EXPECT_EQ(calls[1]["args"], Json::array({true}));

    // A reference kept past unregistering calls nothing and does not crash.
    host.unregisterClass("org/playroom/app/AppActivity");
    // Emptied first, so that the true left from the earlier call cannot be taken for a new one.
    received.clear();
    EXPECT_TRUE(std::holds_alternative<std::monostate>(host.call(std::get<HostObject>(self), *agree, {false})));
    EXPECT_TRUE(received.empty());
}

namespace {
// A backend whose host keeps the calls it receives.
class RecordingHost : public enginetest::HeadlessWrapper {
public:
    // Keeps only a reference, so the vector must outlive the backend.
    explicit RecordingHost(std::vector<HostCall>& calls) : calls_(calls) {}
    void hostCall(const HostCall& call) override { calls_.push_back(call); }

private:
    std::vector<HostCall>& calls_;
};
}  // namespace

TEST(HostBridge, TheRuntimeOffersTheActivityAndHandsEachCallToTheBackend) {
    // Declared before the fixture and therefore destroyed after it, because the backend inside the
    // fixture writes to this vector.
    std::vector<HostCall> received;
    enginetest::RuntimeFixture f(std::make_unique<RecordingHost>(received));
    HostBridge& host = f.rt->host();
    // The class name comes from the runtime's configuration; the test registers no class itself
    // and relies on the runtime having done so.
    const std::string cls = f.rt->config().hostClass;
    auto getter = host.findStatic(cls, "rtnActivity", "()Ljava/lang/Object;");
    auto agree = host.findMethod(cls, "isUserAgreeYszc", "(Z)V");
    ASSERT_TRUE(getter && agree);
    // The same name with an int parameter instead of a boolean must not be found.
    EXPECT_FALSE(host.findMethod(cls, "isUserAgreeYszc", "(I)V"));

    HostValue self = host.callStatic(*getter, {});
    const HostObject* activity = std::get_if<HostObject>(&self);
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->className, cls);
    host.call(*activity, *agree, {false});

    // The getter reaches the backend as well, so two calls arrive, in the order in which they were
    // made.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].className, cls);
    EXPECT_EQ(received[0].method, "rtnActivity");
    EXPECT_EQ(received[0].signature, "()Ljava/lang/Object;");
    EXPECT_TRUE(received[0].args.empty());
    EXPECT_EQ(received[1].method, "isUserAgreeYszc");
    EXPECT_EQ(received[1].signature, "(Z)V");
    ASSERT_EQ(received[1].args.size(), 1u);
    EXPECT_EQ(std::get<bool>(received[1].args[0]), false);
    EXPECT_EQ(f.eventsOf("host-call").size(), 2u);
}

// The desktop's host: one log line for each call, with the arguments as the event log shows them.
TEST(HostBridge, TheDesktopHostLogsEachCall) {
    std::vector<std::string> lines;
    // The observer holds a reference to lines, so it is removed by its id before the vector goes
    // out of scope.
    const int observer = addLogObserver([&](LogLevel, const std::string& line) { lines.push_back(line); });
    logHostCall({"a/Activity", "isUserAgreeYszc", "(Z)V", {true}});
    logHostCall({"a/Activity", "rtnActivity", "()Ljava/lang/Object;", {}});
    removeLogObserver(observer);
    // The line leaves out the class and the signature, and an empty argument list still gets its
    // parentheses.
    EXPECT_EQ(lines, (std::vector<std::string>{"host: isUserAgreeYszc(true)", "host: rtnActivity()"}));
    // An object is written as its class and handle, while booleans and numbers stay plain JSON
    // values.
    EXPECT_EQ(hostArgsJson({true, 3, HostObject{"a/Activity", 1}}), R"([true,3,{"class":"a/Activity","handle":1}])");
}
