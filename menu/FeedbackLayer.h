#pragma once
// The frame the comment and account-deletion scenes share: background, back image, title, a
// scene-specific middle, the send (tag 1) and leave (tag 2) buttons, the thank-you dialog with
// its back button (tag 3) and a message saying what became of the request, the request to the
// feedback server (through the outbox, which keeps it until the server has it) and the return
// to the menu.
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Outbox.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextStore.h"
#include "engine/widgets/ImageButton.h"
#include "engine/widgets/Layout.h"

class FeedbackLayer : public engine::Layer {
public:
    /// The page's package of both scenes' own pictures.
    static constexpr const char* kPackage = "parents";
    /// Tags of the three buttons.
    enum { kCommitTag = 1, kLeaveTag = 2, kDialogBackTag = 3 };

    void onButtonClicked(engine::ImageButton* sender, engine::ButtonEvent event);
    /// Hands the scene's request to the outbox once per visit; the answer is not waited for.
    void commitRequest();
    /// The outbox's word on the request (sending, delivered, kept, no address): the dialog's
    /// message says it.
    void onHttpRequestCompleted(engine::OutboxState state);
    /// Click sound and back to the menu through a 1 s fade.
    void keyback();

protected:
    struct Look {
        const char* title;
        const char* commitImage;
        bool commitEnabledAtStart;
        const char* leaveImage;
        const char* dialogPanel;
        const char* messageKey;  ///< the dialog's texts: this with "_sending", "_sent", "_kept", "_unset"
    };
    /// Set-up shared by both scenes; `addMiddle` builds what lies between title and buttons.
    /// Where their package is still on its way, they wait for it on a cover first.
    bool initFrame(const Look& look);
    void buildFrame(const Look& look);
    virtual void addMiddle() = 0;
    virtual std::string requestPath() const = 0;
    virtual std::string requestBody() const = 0;
    /// A request the outbox never drops for others, and keeps once however often it is asked.
    virtual bool requestIsVital() const { return false; }
    /// After the request went out (the comment scene also locks its edit box).
    virtual void onCommitted() {}

    engine::ImageButton* addButton(const char* image, int tag, float px, float py, float k);
    void initDialog(const char* panelImage, const char* messageKey);
    bool onTouchBegan(const engine::Touch& touch);

    engine::Size winSize_;
    engine::TextStore* texts_ = nullptr;
    engine::Sprite* backImage_ = nullptr;
    engine::ImageButton* commitBtn_ = nullptr;
    engine::Layout* dialog_ = nullptr;
    engine::Label* message_ = nullptr;
    std::string messageKey_;
    bool sent_ = false;
    // The outbox's watcher holds this weakly: a word that comes after the scene is gone is dropped.
    std::shared_ptr<FeedbackLayer*> self_;
};
