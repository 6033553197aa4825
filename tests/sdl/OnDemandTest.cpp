// The libraries opened on first use: every function the table lists is in its library, and a
// library or function that cannot be found ends the program with a line naming it.
#include <gtest/gtest.h>

#include "OnDemandLibraries.h"

namespace {

using engine::ondemand::OnDemandLibrary;

TEST(OnDemand, EveryListedFunctionIsInItsLibrary) {
    const auto libraries = engine::ondemand::onDemandLibraries();
    EXPECT_EQ(libraries.size(), 3u);
    for (OnDemandLibrary* library : libraries)
        EXPECT_EQ(library->missing(), std::vector<std::string>{}) << library->soname();
}

TEST(OnDemandDeathTest, AMissingLibraryOrFunctionIsNamedAsTheLoaderWould) {
    const char* const names[] = {"curl_no_such_function"};
    void* slots[1] = {};
    OnDemandLibrary noLibrary("libplayroom-absent.so.0", names, slots, 1);
    EXPECT_EXIT(noLibrary.open(), testing::ExitedWithCode(127),
                "error while loading shared libraries: libplayroom-absent.so.0");
    OnDemandLibrary noFunction("libcurl.so.4", names, slots, 1);
    EXPECT_EXIT(noFunction.open(), testing::ExitedWithCode(127), "curl_no_such_function");
}

}  // namespace
