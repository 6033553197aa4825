#pragma once
// Asks the feedback server to delete this app's account; the request carries only the
// application identifier.
#include <memory>
#include <string>

#include "menu/FeedbackLayer.h"

class DelAccountSence : public FeedbackLayer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<DelAccountSence> create();
    bool init() override;
    const char* className() const override { return "DelAccountSence"; }

private:
    void addMiddle() override;
    std::string requestPath() const override;
    std::string requestBody() const override;
    /// The one request a parent must be able to rely on: never dropped for comments.
    bool requestIsVital() const override;
};
