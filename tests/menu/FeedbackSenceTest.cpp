// The comment and account-deletion scenes, posting to a real server on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "LocalFeedbackServer.h"
#include "MenuWorld.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Http.h"
#include "engine/Label.h"
#include "engine/Outbox.h"
#include "engine/TextStore.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ImageButton.h"
#include "menu/CommentSence.h"
#include "menu/DelAccountSence.h"

using namespace engine;

namespace {

// Literal start of the posted body. The key is spelled "packge" on the wire and the tests compare
// whole bodies byte for byte, so the spelling here has to match what is sent.
constexpr const char* kPrefix = "packge=com.rovo.vantoquile&comment=";

// Takes the base address alone; the expected URLs further down show the scenes' own paths, such as
// /app/addComment.php, added to it. The remaining options keep their defaults.
MenuWorld::Options toServer(const std::string& url) {
    MenuWorld::Options o;
    o.feedbackUrl = url;
    return o;
}

// Both scenes share the tags: 1 submits, 2 goes back, 3 is the back button inside the dialog. The
// result is null when the node is not an ImageButton, and most callers dereference it directly.
ImageButton* button(MenuWorld& world, int tag) {
    return dynamic_cast<ImageButton*>(world.byTag(tag));
}

// Looks at the layer's direct children and takes the first match. Null is a normal answer too: the
// deletion scene is expected to have no edit box.
EditBox* editBox(MenuWorld& world) {
    for (const auto& c : world.layer()->children())
        if (auto* box = dynamic_cast<EditBox*>(c.get())) return box;
    return nullptr;
}

// The dialog is reached through its back button, so that button must stay a direct child of the
// dialog. This works while the dialog is hidden as well, which lets tests check that it is not
// visible yet.
Node* dialog(MenuWorld& world) { return button(world, 3)->parent(); }

/// The thank-you dialog's message (a label on its panel).
std::string message(MenuWorld& world) {
    // Index 1 is the panel: the dialog's children are backdrop, panel, button, the order the
    // layout test at the end checks.
    for (const auto& c : dialog(world)->children()[1]->children())
        if (auto* label = dynamic_cast<Label*>(c.get())) return label->string();
    // A recognisable text instead of a crash, so a comparison with the expected message fails
    // readably.
    return "(no message)";
}

// Resolves a text key through the running world's own store, so expectations follow the loaded
// wording instead of repeating it.
std::string text(MenuWorld& world, const std::string& key) { return world.runtime().texts().get(key); }

/// Waits for the request to be answered and delivered on the main thread.
void settle(MenuWorld& world) {
    // The wait has to come before the frames: frames run while the answer is still out would have
    // nothing to deliver to the scene.
    world.runtime().http().waitIdle();
    world.frames(2);
}

}  // namespace

TEST(CommentSence, ACommentArrivesByteExactAndOnlyOnce) {
    LocalFeedbackServer server;
    MenuWorld world(toServer(server.url()));
    world.start(CommentSence::createScene());
    ASSERT_NE(editBox(world), nullptr);
    EXPECT_FALSE(button(world, 1)->isEnabled());
    EXPECT_FALSE(dialog(world)->isVisible());

    // Picked to break a careless encoder: a raw & or = would split the form into other fields, a
    // raw % would start an escape, and the two Chinese characters take three UTF-8 bytes each.
    const std::string comment = "a&b=c%d 你好";
    world.tap(editBox(world));
    world.type(comment);
    EXPECT_EQ(editBox(world)->text(), comment);
    EXPECT_TRUE(button(world, 1)->isEnabled());

    world.tap(button(world, 1));
    EXPECT_TRUE(dialog(world)->isVisible());
    EXPECT_FALSE(button(world, 1)->isEnabled());
    EXPECT_FALSE(editBox(world)->isEnabled());
    settle(world);

    const std::string body = kPrefix + formEncode(comment);
    // The body above is built with formEncode itself, so a mistake there would match on both
    // sides. This literal pins the encoding independently: & becomes %26, = becomes %3D, % becomes
    // %25, the space becomes %20 and not +, and 你 becomes its bytes E4 BD A0.
    EXPECT_EQ(body, std::string(kPrefix) + "a%26b%3Dc%25d%20%E4%BD%A0%E5%A5%BD");
    auto rows = server.store().all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].path, "/app/addComment.php");
    EXPECT_EQ(rows[0].body, body);
    EXPECT_EQ(rows[0].packge, "com.rovo.vantoquile");
    // The value the server decoded must equal what was typed, which closes the round trip.
    EXPECT_EQ(rows[0].comment, comment);
    auto http = world.eventsOf("http");
    ASSERT_EQ(http.size(), 1u);
    EXPECT_EQ(http[0]["method"], "POST");
    EXPECT_EQ(http[0]["url"], server.url() + "/app/addComment.php");
    EXPECT_EQ(http[0]["body"], body);
    ASSERT_EQ(world.eventsOf("http-done").size(), 1u);
    EXPECT_EQ(world.eventsOf("http-done")[0]["status"], 200);

    // Sent: submit, cancel, back image and typing change nothing.
    world.tap(button(world, 1));
    world.tap(button(world, 2));
    world.tap(world.byTexture("btn_fallback4.png"));
    world.type("more");
    settle(world);
    EXPECT_EQ(server.store().all().size(), 1u);
    EXPECT_EQ(editBox(world)->text(), comment);
    // The one scene event is the start of this scene, so neither cancel nor the back image led
    // away.
    EXPECT_EQ(world.eventsOf("scene").size(), 1u);

    // The dialog's back button returns to the menu.
    world.tap(button(world, 3));
    auto scenes = world.eventsOf("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["layer"], "MenuSence");
    EXPECT_EQ(scenes[1]["transition"], "fade");
}

TEST(CommentSence, SubmitIsEnabledExactlyWhileThereIsText) {
    LocalFeedbackServer server;
    MenuWorld world(toServer(server.url()));
    world.start(CommentSence::createScene());
    world.tap(button(world, 1));  // disabled: nothing happens
    EXPECT_FALSE(dialog(world)->isVisible());

    world.tap(editBox(world));
    world.type("x");
    EXPECT_TRUE(button(world, 1)->isEnabled());
    world.backspace();
    EXPECT_EQ(editBox(world)->text(), "");
    EXPECT_FALSE(button(world, 1)->isEnabled());
    world.tap(button(world, 1));
    EXPECT_FALSE(dialog(world)->isVisible());
    world.tap(editBox(world));
    world.type("abc");
    world.tap(button(world, 1));
    settle(world);
    auto rows = server.store().all();
    ASSERT_EQ(rows.size(), 1u);
    // The erased "x" leaves no trace in the body, and the single row shows that the two taps on
    // the disabled button sent nothing.
    EXPECT_EQ(rows[0].body, std::string(kPrefix) + "abc");
}

// The limit counts characters, not bytes: 500 times 字 is 1500 bytes of UTF-8 and must still fit.
TEST(CommentSence, TheEditBoxTakesFiveHundredCharactersAndRefusesMore) {
    MenuWorld world;
    world.start(CommentSence::createScene());
    world.tap(editBox(world));
    std::string full;
    for (int i = 0; i < 500; ++i) full += "字";
    // Offsets and lengths are in bytes. 300 is a multiple of 3, so no chunk cuts a character in
    // half; the five chunks cover bytes 0 to 1499.
    for (int i = 0; i < 5; ++i) world.type(full.substr(i * 300, 300));  // 100 characters each
    EXPECT_EQ(editBox(world)->text(), full);
    // At the limit both a one-byte and a three-byte character are refused, and the text already
    // there is not shortened to make room.
    world.type("x");
    world.type("好");
    EXPECT_EQ(editBox(world)->text(), full);
    EXPECT_EQ(editBox(world)->maxLength(), 500);
}

TEST(CommentSence, BackImageCancelAndBackKeyReturnToTheMenu) {
    using Leave = std::function<void(MenuWorld&)>;
    // In the last way the dialog is already showing when the key is pressed. The cancel button is
    // dead by then, but the back key must still leave.
    const std::pair<const char*, Leave> ways[] = {
        {"cancel", [](MenuWorld& w) { w.tap(button(w, 2)); }},
        {"back image", [](MenuWorld& w) { w.tap(w.byTexture("btn_fallback4.png")); }},
        {"back key", [](MenuWorld& w) { w.backKey(); }},
        {"back key after sending",
         [](MenuWorld& w) {
             w.tap(editBox(w));
             w.type("hi");
             w.tap(button(w, 1));
             w.backKey();
         }},
    };
    // A fresh world for each way keeps the event log short: scene event 0 is the start and event 1
    // the return.
    for (const auto& [name, leave] : ways) {
        MenuWorld world;
        world.start(CommentSence::createScene());
        const size_t soundsBefore = world.eventsOf("sound").size();
        leave(world);
        auto scenes = world.eventsOf("scene");
        ASSERT_EQ(scenes.size(), 2u) << name;
        EXPECT_EQ(scenes[1]["layer"], "MenuSence") << name;
        EXPECT_EQ(scenes[1]["transition"], "fade") << name;
        EXPECT_DOUBLE_EQ(scenes[1]["duration"].get<double>(), 1.0) << name;
        EXPECT_GT(world.eventsOf("sound").size(), soundsBefore) << name;
        EXPECT_EQ(world.eventsOf("sound").back()["name"], "ef_btn.mp3") << name;
        // The fade lasts 1 s, so 1.1 s is enough for the menu to have become the running layer.
        world.wait(1.1);
        EXPECT_EQ(world.layerName(), "MenuSence") << name;
    }
}

TEST(CommentSence, EnteringStopsTheMenuMusic) {
    MenuWorld world;
    // Music has to be playing before the scene starts, otherwise there would be nothing to stop
    // and no event to count.
    world.runtime().audio().playBackgroundMusic("bgmusic_menu.mp3", true);
    world.start(CommentSence::createScene());
    EXPECT_EQ(world.eventsOf("music-stopped").size(), 1u);
    EXPECT_FALSE(world.runtime().audio().isBackgroundMusicPlaying());
}

TEST(CommentSence, ADeadServerKeepsTheCommentAndTheDialogSaysSo) {
    // Relies on nothing listening on this port, so that the connection fails.
    const int deadPort = LocalFeedbackServer::freePort();
    MenuWorld world(toServer("http://127.0.0.1:" + std::to_string(deadPort)));
    world.start(CommentSence::createScene());
    world.tap(editBox(world));
    world.type("hello");
    world.tap(button(world, 1));
    settle(world);
    auto done = world.eventsOf("http-done");
    // A failed request is also reported once as done, carrying "error".
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].contains("error"));
    EXPECT_TRUE(dialog(world)->isVisible());
    // Spelled out rather than looked up by key, which pins the wording the parent reads.
    EXPECT_EQ(message(world), "Your message is saved and will be sent when the device is online.");
    EXPECT_EQ(world.runtime().outbox().size(), 1u);
    world.tap(button(world, 3));
    EXPECT_EQ(world.eventsOf("scene").back()["layer"], "MenuSence");
}

// Both scenes, with the server up, down and then up, or no address set up: the message the
// parent reads after the send and once the answer is in. The back button works in each.
TEST(FeedbackSences, TheDialogSaysWhatBecameOfTheRequest) {
    // Chosen once, before any world exists, so that a server started late can listen at the
    // address the world was already given.
    const int port = LocalFeedbackServer::freePort();
    enum class Server { up, downThenUp, placeholder };
    struct Case {
        const char* scene;
        Server server;
        std::vector<const char*> messages;  // keys, in the order shown
    };
    const Case cases[] = {
        {"comment", Server::up, {"comment_dialog_sending", "comment_dialog_sent"}},
        {"comment", Server::downThenUp, {"comment_dialog_sending", "comment_dialog_kept", "comment_dialog_sent"}},
        {"comment", Server::placeholder, {"comment_dialog_unset"}},
        {"deletion", Server::up, {"del_account_dialog_sending", "del_account_dialog_sent"}},
        {"deletion", Server::downThenUp,
         {"del_account_dialog_sending", "del_account_dialog_kept", "del_account_dialog_sent"}},
        {"deletion", Server::placeholder, {"del_account_dialog_unset"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(int(c.server)));
        // Declared before the world and so destroyed after it: the server outlives the world that
        // talks to it, and the port is given up before the next case needs it.
        std::unique_ptr<LocalFeedbackServer> server;
        if (c.server == Server::up) server = std::make_unique<LocalFeedbackServer>(port);
        // A host under the reserved .invalid domain stands for an address that was not set up. The
        // dialog then says so at once and no request is logged.
        MenuWorld world(toServer(c.server == Server::placeholder ? "https://feedback.playroom.invalid"
                                                                 : "http://127.0.0.1:" + std::to_string(port)));
        const bool comment = std::string(c.scene) == "comment";
        world.start(comment ? CommentSence::createScene() : DelAccountSence::createScene());
        if (comment) {
            world.tap(editBox(world));
            world.type("hi");
        }
        world.tap(button(world, 1));
        // Read straight after the tap, before settle() lets the answer in; later the "sending"
        // message would already be replaced.
        std::vector<std::string> shown{message(world)};
        // Records changes only: reading the same message again adds nothing, so the list can be
        // compared with the expected sequence.
        const auto note = [&] {
            if (message(world) != shown.back()) shown.push_back(message(world));
        };
        settle(world);
        note();
        if (c.server == Server::downThenUp) {
            // Started only after settle() has seen the first attempt fail, so the "kept" message
            // is already recorded.
            server = std::make_unique<LocalFeedbackServer>(port);
            // Gives the resend up to 400 frames, which is 10 s at 40 frames a second, and notes
            // after each frame so that a short-lived message is not skipped. If the third message
            // does not come, the comparison below fails with two entries.
            for (int i = 0; i < 400 && shown.size() < 3; ++i) {
                world.frames(1);
                note();
            }
        }
        // One more second, so that an unexpected further message would end up in the list as well.
        world.wait(1);
        note();
        std::vector<std::string> expected;
        for (const char* key : c.messages) expected.push_back(text(world, key));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(world.eventsOf("http").empty(), c.server == Server::placeholder);
        if (server) {
            // In the down-then-up case this also shows that the resend arrived once and not twice.
            EXPECT_EQ(server->store().all().size(), 1u);
        }
        world.tap(button(world, 3));
        EXPECT_EQ(world.eventsOf("scene").back()["layer"], "MenuSence");
    }
}

TEST(CommentSence, ASlowServerNeverHoldsUpAFrame) {
    // The server answers only when the test lets it, long after the scene moved on.
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    // Atomic because the handler counts on a server thread while the test reads it from its own.
    std::atomic<int> received{0};
    httplib::Server slow;
    slow.Post("/app/addComment.php", [&](const httplib::Request&, httplib::Response& res) {
        ++received;
        std::unique_lock lock(m);
        // The predicate covers both spurious wake-ups and a release that was set before the
        // handler got here.
        cv.wait(lock, [&] { return release; });
        res.set_content("ok", "text/plain");
    });
    const int port = slow.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { slow.listen_after_bind(); });
    {
        // The inner block ends the world before the server is stopped.
        MenuWorld world(toServer("http://127.0.0.1:" + std::to_string(port)));
        world.start(CommentSence::createScene());
        // As on the desktop: frames do not wait for requests (headless runs do, for repeatability).
        world.runtime().director().setWaitForBackgroundJobs(false);
        world.tap(editBox(world));
        world.type("hi");
        world.tap(button(world, 1));
        const uint64_t before = world.runtime().director().frameCount();
        world.tap(button(world, 3));
        world.wait(2);
        // Two frames for the tap plus 2 s at 40 frames a second, 80, makes 82. A frame that waited
        // for the answer would hang here, because the release is given only further down.
        EXPECT_EQ(world.runtime().director().frameCount(), before + 2 + 80);
        EXPECT_EQ(world.layerName(), "MenuSence");
        EXPECT_TRUE(world.eventsOf("http-done").empty());
        {
            // Set under the mutex so the change cannot fall between the handler's check and its
            // sleep, where the notification would be lost. It must also happen before the join,
            // since the serving thread cannot finish while a handler is blocked.
            std::lock_guard lock(m);
            release = true;
        }
        cv.notify_all();
    }
    slow.stop();
    serving.join();
    EXPECT_EQ(received.load(), 1);
}

TEST(DelAccountSence, TheRequestCarriesOnlyThePackageAndGoesOnce) {
    LocalFeedbackServer server;
    MenuWorld world(toServer(server.url()));
    world.start(DelAccountSence::createScene());
    EXPECT_TRUE(button(world, 1)->isEnabled());
    EXPECT_FALSE(dialog(world)->isVisible());
    EXPECT_EQ(editBox(world), nullptr);

    world.tap(Vec2{400, 200});  // the explanation text: nothing
    world.tap(Vec2{10, 460});
    // Taps beside the buttons must be silent; this has to be checked before the first button is
    // pressed.
    EXPECT_TRUE(world.eventsOf("sound").empty());
    EXPECT_EQ(world.eventsOf("scene").size(), 1u);

    world.tap(button(world, 1));
    EXPECT_TRUE(dialog(world)->isVisible());
    EXPECT_FALSE(button(world, 1)->isEnabled());
    // With the dialog up, the submit button, the back button and the back image are all dead. The
    // single row and the single scene event below prove it.
    world.tap(button(world, 1));
    world.tap(button(world, 2));
    world.tap(world.byTexture("btn_fallback4.png"));
    settle(world);

    auto rows = server.store().all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].path, "/app/delAccount.php");
    EXPECT_EQ(rows[0].body, "packge=com.rovo.vantoquile");
    // The field is absent altogether, which is different from an empty comment.
    EXPECT_FALSE(rows[0].comment.has_value());
    EXPECT_EQ(world.eventsOf("http").size(), 1u);
    EXPECT_EQ(world.eventsOf("http")[0]["url"], server.url() + "/app/delAccount.php");
    EXPECT_EQ(world.eventsOf("scene").size(), 1u);

    world.tap(button(world, 3));
    EXPECT_EQ(world.eventsOf("scene").back()["layer"], "MenuSence");
}

TEST(DelAccountSence, BackButtonAndBackKeyReturnToTheMenu) {
    for (bool useKey : {false, true}) {
        MenuWorld world;
        world.start(DelAccountSence::createScene());
        if (useKey)
            world.backKey();
        else
            world.tap(button(world, 2));
        ASSERT_EQ(world.eventsOf("scene").size(), 2u);
        EXPECT_EQ(world.eventsOf("scene")[1]["layer"], "MenuSence");
        // The press that leaves is the only input in this world, so exactly one sound is due, for
        // the key as well as for the button.
        EXPECT_EQ(world.eventsOf("sound").size(), 1u);
    }
}

TEST(FeedbackLayout, BothScenesStretchTheirLayoutToTheWindow) {
    struct Row {
        const char* file;  // texture, or "" for the scene's middle node
        // Position in percent of the window, and a factor on top of the window's stretch.
        float px, py, k;
    };
    const std::pair<std::function<std::unique_ptr<Scene>()>, std::vector<Row>> scenes[] = {
        {&CommentSence::createScene,
         {{"comment_bg.png", 50, 50, 1}, {"btn_fallback4.png", 93, 90, 1},
          {"comment_title.png", 50, 72, .5f}, {"", 50, 40, 1},
          {"comment_btn_commit.png", 35, 10, .75f}, {"comment_btn_cancel.png", 65, 10, .75f}}},
        {&DelAccountSence::createScene,
         {{"comment_bg.png", 50, 50, 1}, {"btn_fallback4.png", 93, 90, 1},
          {"del_account_title.png", 50, 72, .5f}, {"", 50, 40, .5f},
          {"del_account_btn_ok.png", 35, 10, .75f}, {"comment_btn_back.png", 65, 10, .75f}}},
    };
    // 1280 x 720 stretches the 800 x 480 design by 1.6 across and 1.5 up. The two differ, so a
    // uniform scale or swapped axes would show.
    MenuWorld::Options o;
    o.width = 1280;
    o.height = 720;
    for (const auto& [create, rows] : scenes) {
        MenuWorld world(o);
        world.runtime().director().runWithScene(create());
        const auto& children = world.layer()->children();
        // The layout's nodes are the layer's first six children, in creation order.
        ASSERT_GE(children.size(), rows.size() + 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            const Node* n = children[i].get();
            const Row& r = rows[i];
            // An empty name skips just the texture check; position and scale are still compared.
            if (*r.file) {
                EXPECT_EQ(n->dumpTexture(), r.file);
            }
            // One percent is 12.8 points across and 7.2 up. The title at 50, 72 with factor 0.5
            // therefore belongs at 640, 518.4, scaled 0.8 by 0.75.
            EXPECT_NEAR(n->position().x, 12.8f * r.px, 1e-3) << world.layerName() << " " << i;
            EXPECT_NEAR(n->position().y, 7.2f * r.py, 1e-3) << world.layerName() << " " << i;
            EXPECT_NEAR(n->scaleX(), 1.6f * r.k, 1e-5) << world.layerName() << " " << i;
            EXPECT_NEAR(n->scaleY(), 1.5f * r.k, 1e-5) << world.layerName() << " " << i;
        }
        EXPECT_EQ(children[0]->zOrder(), -1);

        // The thank-you dialog covers the window; its parts sit in its own 800 x 480 space.
        const Node* dialogNode = dialog(world);
        EXPECT_EQ(dialogNode->boundingBox(), (Rect{0, 0, 1280, 720}));
        const auto& parts = dialogNode->children();
        // message() depends on this order, since it takes the panel by index.
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[0]->dumpTexture(), "resultbg.png");
        EXPECT_EQ(parts[0]->position(), (Vec2{400, 240}));
        EXPECT_EQ(parts[1]->dumpTexture(), world.layerName() == "CommentSence"
                                               ? "comment_dialog_bg.png"
                                               : "del_account_dialog_bg.png");
        // 42 percent of the design height of 480, not of the window's 720. The button below sits
        // at 22 percent, 105.6.
        EXPECT_NEAR(parts[1]->position().y, 201.6f, 1e-3);
        // Plain 0.9 without the 1.6 or 1.5, because the stretch to the window belongs to the
        // dialog node and not to its parts.
        EXPECT_EQ(parts[1]->scaleX(), 0.9f);
        EXPECT_EQ(parts[2]->dumpTexture(), "comment_btn_back.png");
        EXPECT_NEAR(parts[2]->position().y, 105.6f, 1e-3);
        EXPECT_EQ(parts[2]->scaleY(), 0.9f);
    }
}
