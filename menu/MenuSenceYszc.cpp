// The privacy-policy and user-agreement consent of the main menu.
#include <climits>
#include <initializer_list>

#include "app/GameUtil.h"
#include "app/Keys.h"
#include "app/SceneHelpers.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/ServiceUrl.h"
#include "engine/Settings.h"
#include "menu/ConsentDialog.h"
#include "menu/MenuSence.h"

using namespace engine;

namespace {
// Both dialogs share this height, above the policy buttons at 0.
constexpr int kYszcZ = 5;
// 7 % of the design height, before the labels' scale of 0.5.
constexpr float kLinkHeight = 480 * 0.07f / 0.5f;
constexpr const char* kPolicyPath = "/html/yszc/yszc_pallovantoquile.html";
constexpr const char* kAgreementPath = "/html/yhxy/yhxy_pallovantoquile.html";

// The pages the program ships open as local files (a file: base); any other base is a web
// address, reached over https unless it says http.
std::string policyPageUrl(const std::string& base, const char* path) {
    // rfind with position 0 is a prefix test: it matches only at the very start of the base.
    if (base.rfind("file://", 0) != 0) return serviceUrl(base, path);
    std::string url = base;
    while (url.size() > 7 && url.back() == '/') url.pop_back();
    return url + path;
}
}  // namespace

void MenuSence::initYszcButtons() {
    yszcShowBtn1_ = addPulsingButton("yszc_showbtn1.png", 5, 50, 0.3f, 0);
    yszcShowBtn2_ = addPulsingButton("yszc_showbtn2.png", 5, 40, 0.3f, 0);
}

// Builds the whole dialog once, hidden; later calls only switch its visibility. It must run before
// showFirstStartYszcAndYhxy, which uses yszcDialog_ unchecked, and after texts_ is set, since the
// labels read their text here.
void MenuSence::initFirstStartYszcAndYhxy() {
    auto* d = yszcDialog_ = add(std::make_unique<ConsentDialog>(), kYszcZ);
    yszcBlackBg_ = d->addSprite("yszc_blackbg.png", 50, 50, 1, 1);
    yszcBg_ = d->addSprite("yszc_bg.png", 51, 42, 0.46f, 0.7f);
    yszcTitle_ = d->addLabel(*texts_, "yszc_yyxy_title", 60, 50, 69, colors::black);
    yszcContent_ = d->addLabel(*texts_, "yszc_yyxy_content", 38, 50, 33, colors::black);
    // Label sizes count before the 0.5 scale of addLabel, so the text wraps in a box half as
    // large, 345 × 250.
    yszcContent_->setDimensions(690, 500);
    yszcContent_->setAlignment(HAlign::Left, VAlign::Top);
    yszcPrompt_ = d->addLabel(*texts_, "yszc_yyxy_dianjichakan", 38, 34, 28, colors::black);
    yszcPolicyLink_ = d->addLabel(*texts_, "yszc_title", 38, 45, 28, colors::blue);
    yszcJi_ = d->addLabel(*texts_, "yszc_yyxy_ji", 38, 53, 28, colors::black);
    yszcAgreementLink_ = d->addLabel(*texts_, "yhxy_title", 38, 61, 28, colors::blue);
    // Each link's box, which a touch must hit, is as tall as a small finger; the text keeps its size.
    for (Label* link : {yszcPolicyLink_, yszcAgreementLink_}) {
        // The height is 480 × 0.07 / 0.5 = 67.2, which the label's scale of 0.5 brings back to
        // 33.6, 7 % of 480.
        link->setDimensions(0, kLinkHeight);
        link->setAlignment(HAlign::Center, VAlign::Center);
    }
    yszcCancelBtn_ = d->addSprite("yszc_btn_cancel.png", 37, 11, 0.5f, 0.5f);
    yszcOkBtn_ = d->addSprite("yszc_btn_ok.png", 63, 11, 0.5f, 0.5f);
}

// Same pattern as the first dialog, for the question asked after a refusal. It has no links, so
// the policy pages cannot be opened from it.
void MenuSence::initSecondStartYszcAndYhxy() {
    auto* d = secondDialog_ = add(std::make_unique<ConsentDialog>(), kYszcZ);
    secondBlackBg_ = d->addSprite("yszc_blackbg.png", 50, 50, 1, 1);
    secondBg_ = d->addSprite("yszc_bg.png", 51, 39, 0.46f, 0.4f);
    secondTitle_ = d->addLabel(*texts_, "second_yszc_yhxy_title", 60, 50, 53, colors::black);
    secondContent_ = d->addLabel(*texts_, "second_yszc_yyxy_content", 38, 50, 35, colors::black);
    secondContent_->setDimensions(710, 200);
    secondContent_->setAlignment(HAlign::Left, VAlign::Top);
    secondExitBtn_ = d->addSprite("yszc_btn_second_exit.png", 37, 25, 0.5f, 0.5f);
    secondOkBtn_ = d->addSprite("yszc_btn_second_ok.png", 63, 25, 0.5f, 0.5f);
}

// Both dialogs must exist before this runs, because it may show the first at once. The count is
// read before it is raised: the first creation sees 0, stores 1 and shows the dialog, the next
// sees 1 and does not.
void MenuSence::accordAppUseTimeShowYszc() {
    const int n = settings().getInt(prefs::appUseTimeNew, 0);
    // A stored count at the top of the range stays there instead of overflowing.
    settings().setInt(prefs::appUseTimeNew, n < INT_MAX ? n + 1 : n);
    if (n == 0) showFirstStartYszcAndYhxy();
}

// The flag and the node's visibility change together here; setting one alone would let them
// disagree.
void MenuSence::setFirstYszcShown(bool shown) {
    isFirstYszcShown_ = shown;
    yszcDialog_->setVisible(shown);
}

void MenuSence::setSecondYszcShown(bool shown) {
    isSecondYszcShown_ = shown;
    secondDialog_->setVisible(shown);
}

void MenuSence::showFirstStartYszcAndYhxy() { setFirstYszcShown(true); }
void MenuSence::hideFirstStartYszcAndYhxy() { setFirstYszcShown(false); }
void MenuSence::showSecondStartYszcAndYhxy() { setSecondYszcShown(true); }
void MenuSence::hideSecondStartYszcAndYhxy() { setSecondYszcShown(false); }

// One touch triggers at most one branch, and a touch beside all four targets leaves the dialog as
// it is. Opening a page does not close the dialog, so the user can read it and then answer.
void MenuSence::touchFirstYszc(Vec2 p) {
    const bool sound = GameUtil::isSoundOpen;
    if (scene::hitVisible(yszcOkBtn_, p)) {
        scene::clickSound(sound);
        hideFirstStartYszcAndYhxy();
        callAndroid(true);
    } else if (scene::hitVisible(yszcCancelBtn_, p)) {
        scene::clickSound(sound);
        hideFirstStartYszcAndYhxy();
        // Cancelling is not yet an answer: the host hears nothing until the second dialog is
        // decided. The first is hidden beforehand, so the two are not shown together.
        showSecondStartYszcAndYhxy();
    } else if (scene::hitVisible(yszcPolicyLink_, p)) {
        scene::clickSound(sound);
        openPolicyPage(kPolicyPath);
    } else if (scene::hitVisible(yszcAgreementLink_, p)) {
        scene::clickSound(sound);
        openPolicyPage(kAgreementPath);
    }
}

// Agreeing here has the same effect as agreeing in the first dialog. Refusing is the only path
// that reports false and ends the application.
void MenuSence::touchSecondYszc(Vec2 p) {
    const bool sound = GameUtil::isSoundOpen;
    if (scene::hitVisible(secondOkBtn_, p)) {
        scene::clickSound(sound);
        hideSecondStartYszcAndYhxy();
        callAndroid(true);
    } else if (scene::hitVisible(secondExitBtn_, p)) {
        scene::clickSound(sound);
        hideSecondStartYszcAndYhxy();
        callAndroid(false);
        // Undoes the count raised when the menu was created, so the next creation reads 0 again
        // and asks once more. This comes before the exit is scheduled, so the reset is already
        // made when the application ends.
        settings().setInt(prefs::appUseTimeNew, 0);
        doDelayExit();
    }
}

void MenuSence::openPolicyPage(const char* path) {
    const std::string url = policyPageUrl(config().policyUrl, path);
    // An empty address opens nothing, though the click has already sounded.
    if (!url.empty()) platform().openUrl(url);
}

// Works in two steps: a static method of the host class yields the activity object, then an
// instance method on it takes the answer. Both are looked up by name and signature, so renaming
// either on the host side breaks the delivery, which then shows only in the log.
void MenuSence::callAndroid(bool agree) {
    HostBridge& bridge = host();
    const std::string& cls = config().hostClass;
    HostValue activity;
    // The signature means no arguments and an Object in return. If the lookup fails, activity
    // keeps its default value.
    if (auto rtn = bridge.findStatic(cls, "rtnActivity", "()Ljava/lang/Object;"))
        activity = bridge.callStatic(*rtn, {});
    // Null when the value is not an object, so a failed lookup and an unusable result end in the
    // same warning.
    const auto* object = std::get_if<HostObject>(&activity);
    // "(Z)V" stands for one boolean argument and no result, matching the single value passed
    // below.
    auto answer = bridge.findMethod(cls, "isUserAgreeYszc", "(Z)V");
    if (answer && object) {
        bridge.call(*object, *answer, {agree});
    } else {
        logWarning("host class " + cls + " cannot take the consent answer; not delivered");
    }
}
