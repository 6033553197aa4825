#pragma once
// The main menu: animated title, start / exit / comment / account-deletion buttons, stars, and
// the privacy-policy and user-agreement consent dialogs (MenuSenceYszc.cpp).
#include <map>
#include <memory>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextStore.h"

class ConsentDialog;

class MenuSence : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<MenuSence> create();
    bool init() override;
    const char* className() const override { return "MenuSence"; }

    /// The four title letters, then the endless swell cycle starting at letter 1.
    void addTitleSprite();
    void titleMove(int i);
    void titleMoveCallback(engine::Node* letter);

    /// Ends the application 0.2 s later (the consent refusal).
    void doDelayExit();
    void doDelayExitCallback(engine::Node* node);

    // --- consent ---------------------------------------------------------------------------
    /// Counts menu creations under "appUseTime_new"; the first one shows the first dialog.
    void accordAppUseTimeShowYszc();
    void showFirstStartYszcAndYhxy();
    void hideFirstStartYszcAndYhxy();
    void showSecondStartYszcAndYhxy();
    void hideSecondStartYszcAndYhxy();
    /// Tells the host activity the user's answer; a missing class or method delivers nothing.
    void callAndroid(bool agree);

private:
    bool onTouchBegan(const engine::Touch& touch);
    void touchMenuButtons(engine::Vec2 p);
    void touchFirstYszc(engine::Vec2 p);
    void touchSecondYszc(engine::Vec2 p);
    void starTimer(float dt);

    engine::Sprite* addPulsingButton(const char* file, float px, float py, float k, int z);
    void initYszcButtons();
    void initFirstStartYszcAndYhxy();
    void initSecondStartYszcAndYhxy();
    void openPolicyPage(const char* path);
    void setFirstYszcShown(bool shown);
    void setSecondYszcShown(bool shown);

    engine::TextStore* texts_ = nullptr;
    int savedItemNo_ = 1;
    engine::Sprite* exitBtn_ = nullptr;
    engine::Sprite* startBtn_ = nullptr;
    std::map<int, engine::Sprite*> titleSprites_;
    engine::Sprite* commentBtn_ = nullptr;
    engine::Sprite* delAccountBtn_ = nullptr;

    bool isFirstYszcShown_ = false;
    ConsentDialog* yszcDialog_ = nullptr;  // owns the parts below
    engine::Sprite* yszcBlackBg_ = nullptr;
    engine::Sprite* yszcBg_ = nullptr;
    engine::Label* yszcTitle_ = nullptr;
    engine::Label* yszcContent_ = nullptr;
    engine::Label* yszcPrompt_ = nullptr;
    engine::Label* yszcPolicyLink_ = nullptr;
    engine::Label* yszcJi_ = nullptr;
    engine::Label* yszcAgreementLink_ = nullptr;
    engine::Sprite* yszcOkBtn_ = nullptr;
    engine::Sprite* yszcCancelBtn_ = nullptr;

    bool isSecondYszcShown_ = false;
    ConsentDialog* secondDialog_ = nullptr;  // owns the parts below
    engine::Sprite* secondBlackBg_ = nullptr;
    engine::Sprite* secondBg_ = nullptr;
    engine::Label* secondTitle_ = nullptr;
    engine::Label* secondContent_ = nullptr;
    engine::Sprite* secondOkBtn_ = nullptr;
    engine::Sprite* secondExitBtn_ = nullptr;

    engine::Sprite* yszcShowBtn1_ = nullptr;
    engine::Sprite* yszcShowBtn2_ = nullptr;
};
