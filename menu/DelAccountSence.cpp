/*
 * Fills the shared feedback frame with an explanatory text and an account-deletion request. Unlike
 * the comment form it needs no input, so its commit button is enabled from the start and the
 * request body is constant.
 */
#include "menu/DelAccountSence.h"

#include "app/SceneHelpers.h"
#include "engine/Label.h"
#include "engine/Runtime.h"

using namespace engine;

std::unique_ptr<Scene> DelAccountSence::createScene() { return sceneWith(create()); }

std::unique_ptr<DelAccountSence> DelAccountSence::create() { return scene::createLayer<DelAccountSence>(); }

bool DelAccountSence::init() {
    return initFrame({"del_account_title.png", "del_account_btn_ok.png", true,
                      "comment_btn_back.png", "del_account_dialog_bg.png", "del_account_dialog"});
}

void DelAccountSence::addMiddle() {
    auto* text =
        add(Label::createWithSystemFont(texts_->get("del_acount_content"), "Arial", 54));
    scene::place(text, 50, 40, 0.5f);
    text->setTextColor(colors::black);
    // The box is measured before the 0.5 scale given to place, so long text wraps at 1200 units of
    // the unscaled label.
    text->setDimensions(1200, 400);
    text->setAlignment(HAlign::Left, VAlign::Top);
}

std::string DelAccountSence::requestPath() const { return "/app/delAccount.php"; }

std::string DelAccountSence::requestBody() const { return "packge=com.rovo.vantoquile"; }

bool DelAccountSence::requestIsVital() const { return true; }
