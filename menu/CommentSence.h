#pragma once
// Lets the user type a comment and send it to the feedback server.
#include <memory>
#include <string>

#include "engine/widgets/EditBox.h"
#include "menu/FeedbackLayer.h"

class CommentSence : public FeedbackLayer, public engine::EditBoxDelegate {
public:
    static constexpr int kMaxCommentChars = 500;

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<CommentSence> create();
    bool init() override;
    const char* className() const override { return "CommentSence"; }

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    /// Submit is enabled exactly while there is text.
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

private:
    void addMiddle() override;
    std::string requestPath() const override;
    std::string requestBody() const override;
    void onCommitted() override;

    engine::EditBox* editBox_ = nullptr;
};
