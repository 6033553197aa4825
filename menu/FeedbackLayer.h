#pragma once
// The frame the comment and account-deletion scenes share: background, back image, title, a
// scene-specific middle, the send (tag 1) and leave (tag 2) buttons, the thank-you dialog with
// its back button (tag 3), the request to the feedback server and the return to the menu.
#include <memory>
#include <string>

#include "engine/Http.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextStore.h"
#include "engine/widgets/ImageButton.h"
#include "engine/widgets/Layout.h"

class FeedbackLayer : public engine::Layer {
public:
    /// Tags of the three buttons.
    enum { kCommitTag = 1, kLeaveTag = 2, kDialogBackTag = 3 };

    void onButtonClicked(engine::ImageButton* sender, engine::ButtonEvent event);
    /// Sends the scene's request once per visit; the answer is not waited for.
    void commitRequest();
    /// The answer changes nothing: a failed request looks like a delivered one.
    static void onHttpRequestCompleted(const engine::HttpResponse& response);
    /// Click sound and back to the menu through a 1 s fade.
    void keyback();

protected:
    struct Look {
        const char* title;
        const char* commitImage;
        bool commitEnabledAtStart;
        const char* leaveImage;
        const char* dialogPanel;
    };
    /// Set-up shared by both scenes; `addMiddle` builds what lies between title and buttons.
    bool initFrame(const Look& look);
    virtual void addMiddle() = 0;
    virtual std::string requestPath() const = 0;
    virtual std::string requestBody() const = 0;
    /// After the request went out (the comment scene also locks its edit box).
    virtual void onCommitted() {}

    engine::ImageButton* addButton(const char* image, int tag, float px, float py, float k);
    void initDialog(const char* panelImage);
    bool onTouchBegan(const engine::Touch& touch);

    engine::Size winSize_;
    engine::TextStore* texts_ = nullptr;
    engine::Sprite* backImage_ = nullptr;
    engine::ImageButton* commitBtn_ = nullptr;
    engine::Layout* dialog_ = nullptr;
    bool sent_ = false;
};
