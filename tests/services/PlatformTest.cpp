#include "engine/Platform.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "services/TempDir.h"

TEST(Platform, HeadlessOpenUrlIsRecordedAndLogged) {
    servicetest::TempDir dir;
    engine::RuntimeConfig config;
    config.dataDir = dir.path();
    engine::Runtime runtime(config);
    std::vector<engine::Json> seen;
    runtime.events().addObserver([&](const engine::Json& e) {
        if (e["type"] == "open-url") seen.push_back(e);
    });
    runtime.platform().openUrl("https://policy.playroom.invalid/privacy.html");
    ASSERT_EQ(runtime.platform().openedUrls().size(), 1u);
    EXPECT_EQ(runtime.platform().openedUrls()[0], "https://policy.playroom.invalid/privacy.html");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["url"], "https://policy.playroom.invalid/privacy.html");
}
