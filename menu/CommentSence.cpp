/*
 * Supplies the comment form for the shared feedback frame: a text box in the middle, and a request
 * that carries what was typed. The frame calls addMiddle while building, then requestPath and
 * requestBody when the user commits, and onCommitted right after that.
 */
#include "menu/CommentSence.h"

#include "app/SceneHelpers.h"
#include "engine/Http.h"
#include "engine/Runtime.h"

using namespace engine;

std::unique_ptr<Scene> CommentSence::createScene() { return sceneWith(create()); }

std::unique_ptr<CommentSence> CommentSence::create() { return scene::createLayer<CommentSence>(); }

bool CommentSence::init() {
    return initFrame({"comment_title.png", "comment_btn_commit.png", false,
                      "comment_btn_cancel.png", "comment_dialog_bg.png", "comment_dialog"});
}

void CommentSence::addMiddle() {
    editBox_ = add(EditBox::create({528, 228}, "comment_editbox_bg.png"));
    editBox_->setAnchor({0.5f, 0.5f});
    scene::place(editBox_, 50, 40, 1);
    editBox_->setFont("Marker Felt", 30);
    editBox_->setFontColor(colors::black);
    editBox_->setPlaceholder(texts_->get("please_input"));
    editBox_->setPlaceholderFont("Marker Felt", 30);
    editBox_->setPlaceholderFontColor(colors::gray);
    editBox_->setMaxLength(kMaxCommentChars);
    editBox_->setInputMode(InputMode::Any);
    // The frame creates commitBtn_ only after addMiddle returns, so nothing here may change the
    // text in a way that reaches editBoxTextChanged.
    editBox_->setDelegate(this);
}

void CommentSence::editBoxEditingDidBegin(EditBox* box) { box->setFontSize(30); }

void CommentSence::editBoxTextChanged(EditBox*, const std::string& text) {
    commitBtn_->setEnabled(!text.empty());
}

void CommentSence::editBoxReturn(EditBox*) {}

std::string CommentSence::requestPath() const { return "/app/addComment.php"; }

std::string CommentSence::requestBody() const {
    // Encoding keeps an "&" or "=" in the comment from being read as the start of another form
    // field.
    return "packge=com.rovo.vantoquile&comment=" + formEncode(editBox_->text());
}

void CommentSence::onCommitted() { editBox_->setEnabled(false); }
