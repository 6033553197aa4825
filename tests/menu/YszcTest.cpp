// The privacy-policy and user-agreement consent of the main menu, with a fake host activity.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "app/Keys.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/Label.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "menu/MenuSence.h"

using namespace engine;

namespace {

/// Host activity that remembers the answers it is given.
struct FakeHost {
    std::vector<bool> answers;
    // Registers a class with a static getter for the activity and an instance method for the
    // answer. The name is copied into the getter, which outlives this call, but the method keeps a
    // pointer to this object, so the host must stay where it is while the bridge can call it.
    void install(HostBridge& bridge, const std::string& name) {
        auto cls = std::make_shared<HostClass>();
        // The JNI signature stands for no arguments and an object result. The handle 7 is an
        // arbitrary mark, recognised again in the method below.
        cls->addStatic("rtnActivity", "()Ljava/lang/Object;",
                       [name](const std::vector<HostValue>&) -> HostValue {
                           return HostObject{name, 7};
                       });
        // One boolean in, nothing out.
        cls->addMethod("isUserAgreeYszc", "(Z)V",
                       [this](const HostObject& self, const std::vector<HostValue>& args) {
                           // Proves that the answer was sent to the very object the static getter
                           // returned.
                           EXPECT_EQ(self.handle, 7);
                           // A missing argument or one of another type throws here, so a wrong
                           // call cannot pass as an answer.
                           answers.push_back(std::get<bool>(args.at(0)));
                           return HostValue{};
                       });
        bridge.registerClass(name, cls);
    }
};

class Yszc : public ::testing::Test {
protected:
    // The name equals the default hostClass of the world's options, which is how the game finds
    // this fake. The menu is not started here, because some tests change settings first.
    void SetUp() override { host.install(world.runtime().host(), "test/HostActivity"); }

    // Labels have no picture to search by, so they are found by the text the key has in the loaded
    // strings. A missing label is recorded as a failure and returned as null, and the test goes
    // on.
    Node* label(const char* key) {
        const std::string text = world.runtime().texts().get(key);
        EXPECT_FALSE(text.empty()) << key;
        if (Label* l = labelWithText(world.layer(), text)) return l;
        ADD_FAILURE() << "no label for " << key;
        return nullptr;
    }
    /// The nodes of a dialog, found by image (the second occurrence for the shared images).
    std::vector<Node*> firstDialog() {
        // The order is relied on: the placement test reads these nodes by index, with 0 the
        // backdrop, 1 the panel, 2 to 7 the labels, 8 the OK button and 9 the cancel button. The
        // lookup returns the first match, which for the shared pictures is the first dialog's.
        return {world.byTexture("yszc_blackbg.png"), world.byTexture("yszc_bg.png"),
                label("yszc_yyxy_title"),            label("yszc_yyxy_content"),
                label("yszc_yyxy_dianjichakan"),     label("yszc_title"),
                label("yszc_yyxy_ji"),               label("yhxy_title"),
                world.byTexture("yszc_btn_ok.png"),  world.byTexture("yszc_btn_cancel.png")};
    }
    std::vector<Node*> secondDialog() {
        std::vector<Node*> backdrops, panels;
        // Both dialogs use the same backdrop and panel pictures; the second dialog's come last.
        for (const auto& dialog : world.layer()->children())
            for (const auto& c : dialog->children()) {
                if (c->dumpTexture() == "yszc_blackbg.png") backdrops.push_back(c.get());
                if (c->dumpTexture() == "yszc_bg.png") panels.push_back(c.get());
            }
        EXPECT_EQ(backdrops.size(), 2u);
        EXPECT_EQ(panels.size(), 2u);
        // Index order again: backdrop, panel, title, content, OK, exit.
        return {backdrops.back(), panels.back(),
                label("second_yszc_yhxy_title"), label("second_yszc_yyxy_content"),
                world.byTexture("yszc_btn_second_ok.png"),
                world.byTexture("yszc_btn_second_exit.png")};
    }
    // Searches below the root, depth first, and returns the first label whose whole text is equal.
    static Label* labelWithText(Node* root, const std::string& text) {
        for (const auto& c : root->children()) {
            if (auto* l = dynamic_cast<Label*>(c.get()); l && l->string() == text) return l;
            if (Label* l = labelWithText(c.get(), text)) return l;
        }
        return nullptr;
    }
    // Shown: the node and every node above it are visible.
    static bool shown(const Node* n) {
        // A node's own flag is not enough: a child of a hidden dialog can still be flagged
        // visible.
        for (; n; n = n->parent())
            if (!n->isVisible()) return false;
        return true;
    }
    static bool allVisible(const std::vector<Node*>& nodes, bool visible) {
        // A null node fails both questions, so a dialog part that was never built cannot pass as
        // hidden.
        for (Node* n : nodes)
            if (!n || shown(n) != visible) return false;
        return true;
    }
    size_t sounds() const { return world.eventsOf("sound").size(); }

    MenuWorld world;
    FakeHost host;
};

}  // namespace

TEST_F(Yszc, FreshInstallShowsTheFirstDialogAndCountsMenuCreations) {
    world.start(MenuSence::createScene());
    EXPECT_TRUE(allVisible(firstDialog(), true));
    EXPECT_TRUE(allVisible(secondDialog(), false));
    // The default of -1 differs from any expected count, so a counter that was never written would
    // show.
    EXPECT_EQ(world.settingInt(prefs::appUseTimeNew, -1), 1);
    // Order 5 puts both dialogs above the menu's items and stars, which go up to 3.
    for (Node* n : firstDialog()) EXPECT_EQ(n->zOrder(), 5);
    for (Node* n : secondDialog()) EXPECT_EQ(n->zOrder(), 5);

    // Later creations do not show it; the counter keeps growing.
    for (int n = 2; n <= 3; ++n) {
        world.runtime().director().replaceScene(MenuSence::createScene());
        world.frames(1);
        EXPECT_TRUE(allVisible(firstDialog(), false));
        EXPECT_EQ(world.settingInt(prefs::appUseTimeNew, -1), n);
    }
    // Showing the dialog, or creating further menus without it, gives the host no answer by
    // itself.
    EXPECT_TRUE(host.answers.empty());
}

TEST_F(Yszc, DialogsArePlacedAndColouredAsDesigned) {
    world.start(MenuSence::createScene());
    const Size win = world.runtime().director().windowSize();
    struct Row {
        Node* node;
        float px, py, kx, ky;
    };
    auto first = firstDialog();
    auto second = secondDialog();
    // Positions are in percent, as for the menu, but the scales are compared directly, because the
    // default window has the 800x480 size at which the stretch is 1. The first panel, for example,
    // sits at 408 by 201.6.
    const Row rows[] = {
        {first[0], 50, 50, 1, 1},      {first[1], 51, 42, 0.46f, 0.7f},
        {first[2], 50, 69, .5f, .5f},  {first[3], 50, 33, .5f, .5f},
        {first[4], 34, 28, .5f, .5f},  {first[5], 45, 28, .5f, .5f},
        {first[6], 53, 28, .5f, .5f},  {first[7], 61, 28, .5f, .5f},
        {first[8], 63, 11, .5f, .5f},  {first[9], 37, 11, .5f, .5f},
        {second[0], 50, 50, 1, 1},     {second[1], 51, 39, 0.46f, 0.4f},
        {second[2], 50, 53, .5f, .5f}, {second[3], 50, 35, .5f, .5f},
        {second[4], 63, 25, .5f, .5f}, {second[5], 37, 25, .5f, .5f},
    };
    for (const Row& r : rows) {
        // Also guards the casts after the loop: a missing label ends the test here.
        ASSERT_NE(r.node, nullptr);
        EXPECT_NEAR(r.node->position().x, win.width * r.px / 100, 1e-3);
        EXPECT_NEAR(r.node->position().y, win.height * r.py / 100, 1e-3);
        EXPECT_NEAR(r.node->scaleX(), r.kx, 1e-5);
        EXPECT_NEAR(r.node->scaleY(), r.ky, 1e-5);
    }
    auto* content = static_cast<Label*>(first[3]);
    EXPECT_EQ(content->dimensions(), (Size{690, 500}));
    EXPECT_EQ(static_cast<Label*>(second[3])->dimensions(), (Size{710, 200}));
    EXPECT_EQ(static_cast<Label*>(first[5])->textColor(), colors::blue);
    EXPECT_EQ(static_cast<Label*>(first[7])->textColor(), colors::blue);
    EXPECT_EQ(static_cast<Label*>(first[2])->textColor(), colors::black);
    EXPECT_EQ(static_cast<Label*>(first[6])->textColor(), colors::black);
    EXPECT_EQ(static_cast<Label*>(first[2])->fontSize(), 60);
    EXPECT_EQ(static_cast<Label*>(first[4])->fontSize(), 38);
}

TEST_F(Yszc, OkTellsTheHostTrueAndFreesTheMenu) {
    world.start(MenuSence::createScene());
    world.tap(world.byTexture("yszc_btn_ok.png"));
    EXPECT_EQ(host.answers, std::vector<bool>{true});
    EXPECT_TRUE(allVisible(firstDialog(), false));
    EXPECT_EQ(sounds(), 1u);
    auto calls = world.eventsOf("host-call");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back()["method"], "isUserAgreeYszc");
    EXPECT_EQ(calls.back()["signature"], "(Z)V");

    // The same button is dead while a dialog is open, so opening its scene shows that the menu
    // takes touches again.
    world.tap(world.byTexture("comment_showbtn.png"));
    EXPECT_EQ(world.eventsOf("scene").back()["layer"], "CommentSence");
}

TEST_F(Yszc, CancelThenExitTellsTheHostFalseResetsTheCounterAndExitsLater) {
    world.start(MenuSence::createScene());
    world.tap(world.byTexture("yszc_btn_cancel.png"));
    EXPECT_TRUE(allVisible(firstDialog(), false));
    EXPECT_TRUE(allVisible(secondDialog(), true));
    // Cancelling is not yet a refusal; it leads to the second question and the host hears nothing.
    EXPECT_TRUE(host.answers.empty());

    Node* exitBtn = world.byTexture("yszc_btn_second_exit.png");
    const Rect box = exitBtn->sceneBoundingBox();
    // The touch is queued by hand, without a release, so that exactly one frame runs and its time
    // can be taken as the moment of the press. The tap helper would step further and blur the
    // delay measured below.
    auto& d = world.runtime().director();
    d.queueInput({InputEvent::Kind::TouchDown, 1,
                  {box.minX() + box.size.width / 2, box.minY() + box.size.height / 2}});
    d.stepFrame();
    const double pressedAt = d.time();
    // Answer, counter reset and closing all happen in the frame of the press; just the exit comes
    // later.
    EXPECT_EQ(host.answers, std::vector<bool>{false});
    EXPECT_EQ(world.settingInt(prefs::appUseTimeNew, -1), 0);
    EXPECT_TRUE(allVisible(secondDialog(), false));

    // The limit of 20 frames, or 0.5 s, keeps a missing exit from looping forever.
    for (int i = 0; i < 20 && !d.hasEnded(); ++i) d.stepFrame();
    ASSERT_TRUE(d.hasEnded());
    auto exits = world.eventsOf("exit");
    ASSERT_EQ(exits.size(), 1u);
    const double delay = exits[0]["t"].get<double>() - pressedAt;
    // The exit can fall only on a frame, so it may come up to one frame of 0.025 s after the 0.2 s
    // are over. The tiny margin absorbs rounding.
    EXPECT_GE(delay, 0.2 - 1e-9);
    EXPECT_LE(delay, 0.2 + 0.025 + 1e-9);
    // One click for cancel and one for exit.
    EXPECT_EQ(sounds(), 2u);
}

TEST_F(Yszc, CancelThenOkTellsTheHostTrueAndKeepsTheCounter) {
    world.start(MenuSence::createScene());
    world.tap(world.byTexture("yszc_btn_cancel.png"));
    world.tap(world.byTexture("yszc_btn_second_ok.png"));
    EXPECT_EQ(host.answers, std::vector<bool>{true});
    EXPECT_TRUE(allVisible(secondDialog(), false));
    // Agreeing in the second dialog leaves the count of 1 from this creation, while refusing sets
    // it to 0.
    EXPECT_EQ(world.settingInt(prefs::appUseTimeNew, -1), 1);
    // Well beyond the 0.2 s after which a refusal ends the game.
    world.wait(1);
    EXPECT_FALSE(world.runtime().director().hasEnded());
}

// A link's text stays small, but its box, where a touch counts, is at least 7 % of the screen
// high: a touch a little above the text still opens the page.
TEST_F(Yszc, TheLinksAreTallEnoughForAFinger) {
    world.start(MenuSence::createScene());
    const float screen = world.runtime().director().windowSize().height;
    for (const char* key : {"yszc_title", "yhxy_title"}) {
        const Rect box = label(key)->sceneBoundingBox();
        // On the 480 high window this asks for at least 33.6.
        EXPECT_GE(box.size.height, 0.07f * screen) << key;
        // Two units below the top edge of the box, since y grows upwards.
        world.tap(Vec2(box.minX() + box.size.width / 2, box.maxY() - 2));
    }
    // Two touches, two pages: each link opened once.
    EXPECT_EQ(world.runtime().platform().openedUrls().size(), 2u);
}

TEST_F(Yszc, LinksOpenThePolicyPagesAndKeepTheDialogOpen) {
    world.start(MenuSence::createScene());
    world.tap(label("yszc_title"));
    world.tap(label("yhxy_title"));
    // The pages come in the order of the taps, each a fixed path behind the configured policy
    // address.
    EXPECT_EQ(world.runtime().platform().openedUrls(),
              (std::vector<std::string>{"https://policy.test/html/yszc/yszc_pallovantoquile.html",
                                        "https://policy.test/html/yhxy/yhxy_pallovantoquile.html"}));
    EXPECT_EQ(world.eventsOf("open-url").size(), 2u);
    EXPECT_EQ(sounds(), 2u);
    EXPECT_TRUE(allVisible(firstDialog(), true));
}

TEST_F(Yszc, WhileADialogIsShownOnlyItsTargetsReact) {
    world.start(MenuSence::createScene());
    // The panel, the texts and the backdrop do nothing; nor do the menu buttons below.
    for (const char* file : {"yszc_bg.png", "btn_exit.png", "btn_start1.png",
                             "comment_showbtn.png", "del_account.png", "yszc_showbtn1.png"})
        world.tap(world.byTexture(file));
    world.tap(label("yszc_yyxy_title"));
    // A point near the window's corner, for the bare backdrop.
    world.tap(Vec2{4, 4});
    EXPECT_EQ(sounds(), 0u);
    EXPECT_FALSE(world.runtime().director().hasEnded());
    // The one scene event is the menu's own start.
    EXPECT_EQ(world.eventsOf("scene").size(), 1u);
    EXPECT_TRUE(allVisible(firstDialog(), true));

    world.tap(world.byTexture("yszc_btn_cancel.png"));
    // The first dialog's OK button is still in the tree after cancel, so the lookup finds it and
    // the tap lands on its place, but a hidden button must not react.
    for (const char* file : {"btn_exit.png", "comment_showbtn.png", "yszc_btn_ok.png"})
        world.tap(world.byTexture(file));
    // The click of the cancel button, and none from the three taps after it.
    EXPECT_EQ(sounds(), 1u);
    EXPECT_FALSE(world.runtime().director().hasEnded());
    EXPECT_TRUE(allVisible(secondDialog(), true));
}

TEST_F(Yszc, ShowConsentButtonsReopenTheFirstDialog) {
    world.runtime().settings().setInt(prefs::appUseTimeNew, 4);
    world.start(MenuSence::createScene());
    EXPECT_TRUE(allVisible(firstDialog(), false));
    // Each round closes the dialog with OK, so the second button starts from a closed dialog too.
    for (const char* button : {"yszc_showbtn1.png", "yszc_showbtn2.png"}) {
        world.tap(world.byTexture(button));
        EXPECT_TRUE(allVisible(firstDialog(), true)) << button;
        world.tap(world.byTexture("yszc_btn_ok.png"));
    }
    EXPECT_EQ(host.answers, (std::vector<bool>{true, true}));
    // 4 plus the one creation: reopening the dialog does not count.
    EXPECT_EQ(world.settingInt(prefs::appUseTimeNew, -1), 5);
}

TEST(YszcWithoutHost, AMissingHostClassDeliversNothingAndTheFlowGoesOn) {
    MenuWorld::Options options;
    options.hostClass = "missing/Activity";
    MenuWorld world(options);
    // Every backend offers the activity under the configured name; this host lacks it.
    world.runtime().host().unregisterClass(options.hostClass);
    world.start(MenuSence::createScene());
    world.tap(world.byTexture("yszc_btn_cancel.png"));
    world.tap(world.byTexture("yszc_btn_second_exit.png"));
    // Leaves room for the 0.2 s between the press and the exit.
    world.wait(0.5);
    EXPECT_TRUE(world.eventsOf("host-call").empty());
    // The refusal takes full effect without a host: the counter is reset and the game ends, with
    // just the call left out.
    EXPECT_EQ(world.settingInt(prefs::appUseTimeNew, -1), 0);
    EXPECT_TRUE(world.runtime().director().hasEnded());
}

TEST(YszcRefusal, TheNextStartAsksAgain) {
    // Declared outside both worlds so that the directory outlives them. A world that is given a
    // directory does not create or own one.
    enginetest::TempDir install;
    MenuWorld::Options options;
    options.dataDir = install.path();
    {
        MenuWorld world(options);
        world.start(MenuSence::createScene());
        world.tap(world.byTexture("yszc_btn_cancel.png"));
        world.tap(world.byTexture("yszc_btn_second_exit.png"));
        world.wait(0.5);
        ASSERT_TRUE(world.runtime().director().hasEnded());
    }
    {
        MenuWorld world(options);
        // Read before the menu is created, so the 0 comes from the first run's saved settings; a
        // lost value would give -1.
        EXPECT_EQ(world.settingInt(prefs::appUseTimeNew, -1), 0);
        world.start(MenuSence::createScene());
        EXPECT_TRUE(world.byTexture("yszc_btn_ok.png")->isVisible());
        // From 0 the creation counts as a first one again: the dialog opens and the counter goes
        // to 1.
        EXPECT_EQ(world.settingInt(prefs::appUseTimeNew, -1), 1);
    }
}
