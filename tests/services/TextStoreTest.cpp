/*
 * Checks the loading of key and text pairs from property lists into a TextStore. Most tests build
 * a document with plist(), hand it over as text or through a file, and then query the store. Two
 * rules run through them: a key that already has a text keeps it, and a load that fails leaves the
 * store as it was.
 */
#include "engine/TextStore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/RuntimeTestSupport.h"

using engine::TextStore;

namespace {

// Wraps the entries in a complete document without checking or escaping them, so a test can pass
// broken XML or a key with no value. The metadata dictionary is there to show that only data is
// read.
std::string plist(const std::string& dataEntries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>\n"
           "  <key>metadata</key><dict><key>format</key><integer>1</integer></dict>\n"
           "  <key>data</key><dict>\n" +
           dataEntries +
           "  </dict>\n"
           "</dict></plist>\n";
}

}  // namespace

TEST(TextStore, LoadsTheDataDictionaryAndMergesWithoutOverwriting) {
    TextStore t;
    // Set before the load, so the file's own "loading" text must lose to it.
    t.set("loading", "kept");
    ASSERT_TRUE(t.loadPlistText(plist("<key>loading</key><string>Loading...</string>\n"
                                      "<key>please_input</key><string>Say &lt;something&gt; &amp; more</string>\n"
                                      "<key>empty</key><string/>\n"
                                      "<key>chinese</key><string>加载中</string>\n"
                                      "<key>please_input</key><string>second one loses</string>\n"),
                                "strings.plist"));
    EXPECT_EQ(t.get("loading"), "kept");
    // Entities are decoded, and the first of the two please_input entries wins within one file.
    EXPECT_EQ(t.get("please_input"), "Say <something> & more");
    // An empty text counts as present. get() returns "" for an unknown key as well, so only has()
    // tells the two apart.
    EXPECT_TRUE(t.has("empty"));
    EXPECT_EQ(t.get("empty"), "");
    EXPECT_EQ(t.get("chinese"), "加载中");
    EXPECT_EQ(t.get("no_such_key"), "");
    EXPECT_FALSE(t.has("no_such_key"));
    EXPECT_FALSE(t.has("format")) << "metadata is not text";

    // A second load follows the same rule: chinese stays, new is added.
    ASSERT_TRUE(t.loadPlistText(plist("<key>chinese</key><string>changed</string><key>new</key><string>n</string>"),
                                "more.plist"));
    EXPECT_EQ(t.get("chinese"), "加载中");
    EXPECT_EQ(t.get("new"), "n");
}

// Each document fails at a different depth, from no XML at all to a single bad entry after a good
// one. The truncated case is cut inside the closing tag of key b, right after "<key>b</".
TEST(TextStore, ABadFileChangesNothing) {
    const std::string good = plist("<key>a</key><string>A</string><key>b</key><string>B</string>");
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"empty", ""},
        {"not xml", "just some words"},
        {"truncated", good.substr(0, good.find("<key>b")+8)},
        {"unclosed string", plist("<key>a</key><string>A")},
        {"root not plist", "<dict><key>data</key><dict><key>a</key><string>A</string></dict></dict>"},
        {"no root dict", "<plist><array/></plist>"},
        {"no data", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"data is not a dict", "<plist><dict><key>data</key><string>x</string></dict></plist>"},
        {"value not a string", plist("<key>a</key><string>A</string><key>n</key><integer>3</integer>")},
        {"key without value", plist("<key>a</key><string>A</string><key>b</key>")},
        {"value without key", plist("<string>A</string>")},
    };
    for (const auto& c : cases) {
        TextStore t;
        // One known entry beforehand makes both kinds of change visible, an added key in the size
        // and an overwritten text in the value.
        t.set("a", "before");
        EXPECT_FALSE(t.loadPlistText(c.xml, c.what)) << c.what;
        EXPECT_EQ(t.size(), 1u) << c.what;
        EXPECT_EQ(t.get("a"), "before") << c.what;
    }
}

TEST(TextStore, LoadsFromAFileAndRejectsAMissingOne) {
    enginetest::TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir.path() + "/strings.plist") << plist("<key>loading</key><string>Loading</string>");
    TextStore t;
    EXPECT_TRUE(t.loadPlist(dir.path() + "/strings.plist"));
    EXPECT_EQ(t.get("loading"), "Loading");
    EXPECT_FALSE(t.loadPlist(dir.path() + "/absent.plist"));
    // The failed load did not clear what the first one brought in.
    EXPECT_EQ(t.size(), 1u);
}
