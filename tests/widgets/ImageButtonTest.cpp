/*
 * Drives an image button with simulated touches and compares the events it reports, written as a
 * string of letters, with the expected sequence. A second string records touches that reach the
 * listener beneath, so a test can tell whether the button claimed a touch or let it pass. Each
 * simulated touch runs a frame before the next, so results can be checked at once.
 */
#include "engine/widgets/ImageButton.h"

#include <gtest/gtest.h>

#include "widgets/WidgetTestSupport.h"

using namespace engine;

namespace {

struct ButtonScene : widgettest::WidgetScene {
    ImageButton* button = nullptr;
    std::string heard;      // B, M, E, C per event
    std::string below;      // touches that reached the listener under the button
    ButtonScene() {
        addImage("btn.png", 100, 50);
        scene->setTouchListener(enginetest::recordingListener(
            true, [this](char phase, const Touch&) { below += phase; }));
        button = scene->add(ImageButton::create("btn.png"));
        button->setPosition(200, 100);  // box 150..250 x 75..125
        button->setHandler([this](ImageButton* sender, ButtonEvent e) {
            EXPECT_EQ(sender, button);
            // Indexing the literal relies on the event values running from 0 to 3 in the order
            // began, moved, ended, cancelled.
            heard += "BMEC"[int(e)];
        });
    }
};

}  // namespace

TEST(ImageButton, EndedOnlyWhenReleasedInside) {
    ButtonScene s;
    s.down(160, 80);
    s.move(170, 90);
    s.up(240, 120);
    EXPECT_EQ(s.heard, "BME");

    s.heard.clear();
    s.down(200, 100);
    // x 300 is past the right edge at 250, yet the held button still reports the move.
    s.move(300, 100);
    s.up(300, 100);
    EXPECT_EQ(s.heard, "BMC") << "released outside";

    s.heard.clear();
    s.down(200, 100);
    s.cancel();
    EXPECT_EQ(s.heard, "BC");
    EXPECT_EQ(s.below, "") << "the button swallows what it claims";

    s.tap(260, 100);
    EXPECT_EQ(s.heard, "BC") << "a touch beginning outside is not the button's";
    EXPECT_EQ(s.below, "be");
}

TEST(ImageButton, DisabledOrHiddenButtonsLetTouchesPass) {
    ButtonScene s;
    s.button->setEnabled(false);
    s.tap(200, 100);
    s.button->setEnabled(true);
    s.scene->setVisible(false);  // hidden through an ancestor
    s.tap(200, 100);
    EXPECT_EQ(s.heard, "");
    EXPECT_EQ(s.below, "bebe");

    s.scene->setVisible(true);
    s.down(200, 100);
    s.button->setEnabled(false);  // disabled while held: the release does not count
    s.up(200, 100);
    EXPECT_EQ(s.heard, "BC");
}

TEST(ImageButton, HitBoxFollowsScale) {
    ButtonScene s;
    s.button->setScale(0.5f);  // box 175..225 x 87.5..112.5
    s.tap(160, 100);
    EXPECT_EQ(s.heard, "");
    // This point is inside the halved box, 20 right of the centre and 10 above or below it.
    s.tap(220, 110);
    EXPECT_EQ(s.heard, "BE");
}
