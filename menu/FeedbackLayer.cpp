/*
 * Builds a form scene and carries its single request from button press to on-screen status. Once
 * the picture package is present, buildFrame lays out the parts and calls the subclass's
 * addMiddle. Committing hands the subclass's path and body to the outbox, whose state picks the
 * message in a dialog that then covers the form. From there the way out is keyback, which replaces
 * the scene with the menu.
 */
#include "menu/FeedbackLayer.h"

#include "app/GameUtil.h"
#include "app/SceneHelpers.h"
#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/Files.h"
#include "menu/MenuSence.h"
#include "select/PackageWait.h"

using namespace engine;

// Returns true even while the package is still awaited; until buildFrame runs, the buttons, dialog
// and message are null. The waiting callback copies look because the caller's temporary is gone by
// then. Only the pointers are copied, so the strings must outlive the wait, as literals do.
bool FeedbackLayer::initFrame(const Look& look) {
    if (!Layer::init()) return false;
    scene::seedRandom();
    scene::stopMusicIfPlaying();  // these scenes have no music
    winSize_ = director().windowSize();
    texts_ = &texts();
    // The page fetches these two scenes' pictures after the menu's, apart from them.
    if (!files().hasPackage(kPackage))
        scene::waitForPackage(this, kPackage, [this] { keyback(); }, [this, look] { buildFrame(look); });
    else
        buildFrame(look);
    return true;
}

void FeedbackLayer::buildFrame(const Look& look) {
    scene::addSprite(this, "comment_bg.png", 50, 50, 1, -1);
    backImage_ = scene::addSprite(this, "btn_fallback4.png", 93, 90, 1);
    scene::addSprite(this, look.title, 50, 72, 0.5f);
    addMiddle();
    commitBtn_ = addButton(look.commitImage, kCommitTag, 35, 10, 0.75f);
    commitBtn_->setEnabled(look.commitEnabledAtStart);
    addButton(look.leaveImage, kLeaveTag, 65, 10, 0.75f);
    // Added after the form's parts, with no z order of its own, and kept hidden until a commit.
    initDialog(look.dialogPanel, look.messageKey);

    TouchListener touches;
    touches.began = [this](const Touch& t) { return onTouchBegan(t); };
    scene::listen(this, std::move(touches), [this] { keyback(); });
}

ImageButton* FeedbackLayer::addButton(const char* image, int tag, float px, float py, float k) {
    auto* b = add(ImageButton::create(image), 0, tag);
    scene::place(b, px, py, k);
    b->setHandler([this](ImageButton* sender, ButtonEvent e) { onButtonClicked(sender, e); });
    return b;
}

void FeedbackLayer::initDialog(const char* panelImage, const char* messageKey) {
    dialog_ = add(Layout::create());
    dialog_->setContentSize({800, 480});
    dialog_->setAnchor({0.5f, 0.5f});
    dialog_->setPosition(winSize_.width / 2, winSize_.height / 2);
    scene::designScale(dialog_, 1);

    dialog_->add(Sprite::create("resultbg.png"))->setPosition(400, 240);
    auto* panel = dialog_->add(Sprite::create(panelImage));
    // Positions count in the dialog's 800 × 480 box: the panel sits at (400, 201.6) and the back
    // button below at (400, 105.6).
    panel->setPosition(800 * 0.5f, 480 * 0.42f);
    panel->setScale(0.9f);
    // In the panel's own pixels: below its title, above the back button that overlaps its foot.
    messageKey_ = messageKey;
    message_ = panel->add(Label::createWithSystemFont("", "Arial", 30));
    message_->setPosition(260, 160);
    message_->setDimensions(460, 120);
    message_->setAlignment(HAlign::Center, VAlign::Center);
    message_->setTextColor({70, 60, 50});
    auto* back = dialog_->add(ImageButton::create("comment_btn_back.png"), 0, kDialogBackTag);
    back->setPosition(800 * 0.5f, 480 * 0.22f);
    back->setScale(0.9f);
    back->setHandler([this](ImageButton* sender, ButtonEvent e) { onButtonClicked(sender, e); });
    dialog_->setVisible(false);
}

void FeedbackLayer::onButtonClicked(ImageButton* sender, ButtonEvent event) {
    if (event != ButtonEvent::Ended) return;
    // The dialog's visibility decides which buttons count: commit and leave work only while it is
    // hidden, its own back button only while it is shown.
    const bool dialogShown = dialog_->isVisible();
    switch (sender->tag()) {
        case kCommitTag:
            if (dialogShown) return;
            scene::clickSound(GameUtil::isSoundOpen);
            // Sets the message text first, so the dialog does not appear empty.
            commitRequest();
            commitBtn_->setEnabled(false);
            onCommitted();
            dialog_->setVisible(true);
            break;
        case kLeaveTag:
            if (!dialogShown) keyback();
            break;
        case kDialogBackTag:
            if (dialogShown) keyback();
            break;
        default:
            break;
    }
}

bool FeedbackLayer::onTouchBegan(const Touch& touch) {
    // The corner back image is a plain sprite without a handler, so its touches are tested here,
    // and ignored once the dialog is up.
    if (!dialog_->isVisible() && backImage_->sceneBoundingBox().contains(touch.location))
        keyback();
    return true;
}

void FeedbackLayer::commitRequest() {
    // Set before sending and never reset, so a further call in the same visit sends nothing.
    if (sent_) return;
    sent_ = true;
    // The shared cell holds a plain pointer to the layer, so it does not keep the layer alive; it
    // expires when the layer's self_ goes.
    self_ = std::make_shared<FeedbackLayer*>(this);
    const int64_t entry = outbox().send({requestPath(), requestBody(), requestIsVital()},
                                         [weak = std::weak_ptr<FeedbackLayer*>(self_)](OutboxState state) {
                                             if (auto self = weak.lock()) (*self)->onHttpRequestCompleted(state);
                                         });
    // Shows the state the entry has right now, without waiting for the watcher to report a change.
    onHttpRequestCompleted(outbox().state(entry));
}

void FeedbackLayer::onHttpRequestCompleted(OutboxState state) {
    const char* suffix = nullptr;
    switch (state) {
        case OutboxState::Sending: suffix = "_sending"; break;
        case OutboxState::Delivered: suffix = "_sent"; break;
        case OutboxState::Kept: suffix = "_kept"; break;
        case OutboxState::NotSetUp: suffix = "_unset"; break;
        case OutboxState::Dropped: return;  // only a later request drops it, once this scene is gone
    }
    // The state's suffix completes the scene's key: "comment_dialog" with Kept looks up
    // "comment_dialog_kept".
    message_->setString(texts_->get(messageKey_ + suffix));
}

void FeedbackLayer::keyback() {
    scene::clickSound(GameUtil::isSoundOpen);
    director().replaceScene(MenuSence::createScene(), Transition::fade(1.0f));
}
