/*
 * Finds the screens that can be opened and walks to them with taps, drags and back keys.
 * navigateTo() looks at the layer now showing, takes one step from it towards the target, lets the
 * game settle and looks again, so it needs no knowledge of where it starts and carries on when the
 * game ends on the way. discover() uses that walk to try each level icon and records the layer
 * each one opens. Before a family is opened for a target, prepareFamily() writes the stored
 * progress it should open with.
 */
#include "Navigator.h"

#include "app/Keys.h"
#include "engine/Settings.h"
#include "engine/widgets/ListView.h"
#include "select/Game305GateSence.h"
#include "select/Game516GateSence.h"
#include "select/Game582GateSence.h"
#include "select/Game663GateSence.h"
#include "select/GateSence.h"
#include "select/LevelSelectLayer.h"

using namespace engine;

namespace soak {

namespace {

// Families are numbered from 1 to this. A new one needs a case in selectLayer(), a line in
// currentSelectPage() and, if its page or levels depend on stored progress, one in
// prepareFamily().
constexpr int kFamilies = 4;
// Enough for the longest way: play scene, level select, family list, menu, and back down.
constexpr int kNavigationSteps = 14;
constexpr int kAllHamsterLevelsOpen = 8;

bool isSelect(const std::string& layer) {
    for (int f = 1; f <= kFamilies; ++f)
        if (layer == Navigator::selectLayer(f)) return true;
    return false;
}

}  // namespace

std::string Target::name() const {
    switch (kind) {
        case Kind::Menu: return "MenuSence";
        case Kind::Consent: return "MenuSence (consent dialog)";
        case Kind::Comment: return "CommentSence";
        case Kind::DelAccount: return "DelAccountSence";
        case Kind::FamilyList: return "GateSence";
        case Kind::Select: return layer + " (page " + std::to_string(page) + ")";
        case Kind::Level:
            return layer + " (family " + std::to_string(family) + " page " + std::to_string(page) +
                   " icon " + std::to_string(icon) + ")";
    }
    return "?";
}

// Does not return null, as callers compare the result with a std::string or copy it into one.
const char* Navigator::selectLayer(int family) {
    switch (family) {
        case 1: return "Game582GateSence";
        case 2: return "Game516GateSence";
        case 3: return "Game663GateSence";
        case 4: return "Game305GateSence";
        default: return "";
    }
}

std::vector<Target> Navigator::discover() {
    using K = Target::Kind;
    std::vector<Target> out = {{K::Menu, 0, 1, 0, "MenuSence"},
                               {K::Consent, 0, 1, 0, "MenuSence"},
                               {K::Comment, 0, 1, 0, "CommentSence"},
                               {K::DelAccount, 0, 1, 0, "DelAccountSence"},
                               {K::FamilyList, 0, 1, 0, "GateSence"}};
    for (int family = 1; family <= kFamilies; ++family) {
        // Only the opened select layer knows its page count, so the loop starts with one page and
        // is extended from inside: a count of 3 read on page 1 lets it go on to pages 2 and 3. If
        // page 1 cannot be reached, the family is left out.
        int pages = 1;
        for (int page = 1; page <= pages; ++page) {
            const Target select{K::Select, family, page, 0, selectLayer(family)};
            if (!navigateTo(select)) continue;
            out.push_back(select);
            auto* frame = world_.layerOf<LevelSelectLayer>();
            pages = frame->pageCount();
            const int icons = int(frame->icons().size());
            for (int icon = 1; icon <= icons; ++icon) {
                Target level{K::Level, family, page, icon, ""};
                // The icon before may have opened a scene or ended the game, so each icon starts
                // with a walk back to its page. If that fails, the rest of the page is given up.
                if (!navigateTo(select)) break;
                // The layer is looked up again because the walk may have replaced the one `frame`
                // points to.
                world_.tap(world_.layerOf<LevelSelectLayer>()->icons()[size_t(icon - 1)]);
                world_.settle();
                if (world_.ended() || isSelect(world_.layer())) continue;  // not in this build
                // Known only now that the scene is open. at() does not accept a level whose layer
                // is empty.
                level.layer = world_.layer();
                out.push_back(level);
            }
        }
    }
    return out;
}

bool Navigator::consentShown() const { return world_.visibleWithTexture("yszc_blackbg.png") != nullptr; }

int Navigator::currentSelectPage() const {
    const std::string l = world_.layer();
    if (l == "Game582GateSence") return Game582GateSence::curentPageNo;
    if (l == "Game516GateSence") return Game516GateSence::curentPageNo;
    if (l == "Game663GateSence") return Game663GateSence::curentPageNo;
    if (l == "Game305GateSence") return Game305GateSence::curentPageNo;
    // Matches no target, as pages count from 1.
    return 0;
}

bool Navigator::at(const Target& t) const {
    // Halfway through a transition no screen counts as reached, so callers that care must settle
    // first or ask the director themselves, as Soak::visit() does.
    if (world_.ended() || world_.runtime().director().isTransitioning()) return false;
    const std::string l = world_.layer();
    switch (t.kind) {
        case Target::Kind::Menu: return l == "MenuSence" && !consentShown();
        case Target::Kind::Consent: return l == "MenuSence" && consentShown();
        case Target::Kind::Select: return l == t.layer && currentSelectPage() == t.page;
        // A level is recognised by its layer alone; family, page and icon serve only to find the
        // way there.
        case Target::Kind::Level: return !t.layer.empty() && l == t.layer;
        default: return l == t.layer;
    }
}

bool Navigator::navigateTo(const Target& target) {
    for (int step = 0; step < kNavigationSteps; ++step) {
        // Comes before anything reads the layer, so that a game ended by the previous step is
        // running again.
        world_.relaunchIfEnded();
        world_.settle();
        if (at(target)) return true;
        const std::string l = world_.layer();
        if (l == "MenuSence")
            stepFromMenu(target);
        else if (l == "GateSence")
            stepFromFamilyList(target);
        else if (isSelect(l))
            stepFromSelect(target);
        else
            world_.backKey();  // a play, comment or deletion scene: back toward the menu
        world_.settle();
    }
    // The loop tests before it steps, so the outcome of the last step is still to be checked.
    return at(target);
}

void Navigator::stepFromMenu(const Target& t) {
    using K = Target::Kind;
    if (consentShown()) {
        // Agree, which closes whichever dialog shows.
        const Node* ok = world_.visibleWithTexture("yszc_btn_ok.png");
        // Not reached when the consent dialog is the target, since navigateTo() has returned by
        // then. The second button is looked up only when the first is not visible.
        world_.tap(ok ? ok : world_.visibleWithTexture("yszc_btn_second_ok.png"));
        return;
    }
    if (t.kind == K::Consent) {
        // The dialog shows on a menu created with no consent counted: via the list and back.
        world_.runtime().settings().setInt(prefs::appUseTimeNew, 0);
        // On the family list stepFromFamilyList() answers this target with the back key, which
        // completes the round trip.
        world_.tap(world_.visibleWithTexture("btn_start1.png"));
    } else if (t.kind == K::Comment) {
        world_.tap(world_.visibleWithTexture("comment_showbtn.png"));
    } else if (t.kind == K::DelAccount) {
        world_.tap(world_.visibleWithTexture("del_account.png"));
    } else {
        world_.tap(world_.visibleWithTexture("btn_start1.png"));
    }
}

void Navigator::stepFromFamilyList(const Target& t) {
    if (t.kind != Target::Kind::Select && t.kind != Target::Kind::Level) {
        world_.backKey();
        return;
    }
    // Has to come before the tile is tapped, so that the level select opens on the wanted page.
    prepareFamily(t.family, t.page);
    openFamily(t.family);
}

void Navigator::stepFromSelect(const Target& t) {
    const bool right = (t.kind == Target::Kind::Select || t.kind == Target::Kind::Level) &&
                       world_.layer() == selectLayer(t.family) && currentSelectPage() == t.page;
    // A wrong page is not turned here. Wanting page 2 while page 1 shows, the walk backs out to
    // the family list, where prepareFamily() stores the page and the family is opened again.
    if (!right || t.kind != Target::Kind::Level) {
        world_.backKey();
        return;
    }
    const auto& icons = world_.layerOf<LevelSelectLayer>()->icons();
    // An icon number outside the page taps nothing, and navigateTo() then runs out of steps and
    // returns false.
    if (t.icon >= 1 && size_t(t.icon) <= icons.size()) world_.tap(icons[size_t(t.icon - 1)]);
}

bool Navigator::openFamilyAsStored(int family) {
    // A walk that ends at the list does not call prepareFamily(), so the stored progress is left
    // as it was.
    if (!navigateTo({Target::Kind::FamilyList, 0, 1, 0, "GateSence"})) return false;
    openFamily(family);
    world_.settle();
    return world_.layer() == selectLayer(family);
}

void Navigator::eachIcon(const std::function<void()>& play) {
    const std::string select = world_.layer();
    auto* frame = world_.layerOf<LevelSelectLayer>();
    if (!frame) return;
    for (size_t i = 0; i < frame->icons().size(); ++i) {
        world_.tap(frame->icons()[i]);
        world_.settle();
        // An icon that opens nothing leaves the select showing, and is passed over without calling
        // `play`.
        if (world_.layer() != select) play();
        for (int back = 0; back < 4 && !world_.ended() && world_.layer() != select; ++back) {
            world_.backKey();
            world_.settle();
        }
        // Coming back may have built a new select layer, so the old pointer must not be used for
        // the next icon.
        frame = world_.layerOf<LevelSelectLayer>();
        if (!frame || world_.layer() != select) return;
    }
}

void Navigator::prepareFamily(int family, int page) {
    Settings& s = world_.runtime().settings();
    // Only families 1 and 4 take the page from here. Family 3 gets its level progress instead, and
    // for family 2 nothing is written.
    if (family == 1) s.setInt(prefs::pageNoGame582, page);
    if (family == 3) s.setInt(prefs::finishGateIdGame663, kAllHamsterLevelsOpen);
    if (family == 4) s.setInt(prefs::pageNoGame305, page);
}

void Navigator::openFamily(int family) {
    // Needs the family list on screen, as the layer is used straight away.
    ListView* list = world_.layerOf<GateSence>()->list();
    const Node* tile = list->item(size_t(family - 1))->children().front().get();
    const Size w = world_.window();
    const Vec2 left{w.width * 0.3f, w.height * 0.42f}, right{w.width * 0.7f, w.height * 0.42f};
    for (int i = 0; i < 6; ++i) {
        // Measured afresh each turn because the drags move the tile. One past the right edge is
        // pulled in by dragging from 0.7 to 0.3 of the width, one past the left edge by the
        // reverse.
        const Rect view = list->sceneBoundingBox(), box = tile->sceneBoundingBox();
        if (box.maxX() > view.maxX())
            world_.drag(right, left, 4);
        else if (box.minX() < view.minX())
            world_.drag(left, right, 4);
        else
            break;
        // Gives the list time to come to rest, so that the next measurement, or the tap, does not
        // aim at a moving tile.
        world_.frames(40);
    }
    world_.tap(tile);
}

}  // namespace soak
