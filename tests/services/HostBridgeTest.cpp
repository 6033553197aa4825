#include "engine/HostBridge.h"

#include <gtest/gtest.h>

#include "engine/EventLog.h"
#include "engine/Runtime.h"
#include "engine/RuntimeTestSupport.h"
#include <nlohmann/json.hpp>

using namespace engine;

TEST(HostBridge, FindsMethodsByClassNameAndSignatureAndLogsEachCall) {
    enginetest::RuntimeFixture f;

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

    EXPECT_FALSE(host.findStatic("org/playroom/app/AppActivity", "rtnActivity", "()V"));
    EXPECT_FALSE(host.findStatic("org/playroom/app/Other", "rtnActivity", "()Ljava/lang/Object;"));
    EXPECT_FALSE(host.findMethod("org/playroom/app/AppActivity", "rtnActivity", "()Ljava/lang/Object;"))
        << "a static is not an instance method";
    auto getter = host.findStatic("org/playroom/app/AppActivity", "rtnActivity", "()Ljava/lang/Object;");
    auto agree = host.findMethod("org/playroom/app/AppActivity", "isUserAgreeYszc", "(Z)V");
    ASSERT_TRUE(getter && agree);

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
    received.clear();
    EXPECT_TRUE(std::holds_alternative<std::monostate>(host.call(std::get<HostObject>(self), *agree, {false})));
    EXPECT_TRUE(received.empty());
}
