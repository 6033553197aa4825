#pragma once
// Finds every screen reachable from the main menu and walks to any of them the way a child
// does: back keys down to the menu, the start button, the family tile in the list, a level
// icon. Which play scenes exist is found by touching each icon, so scenes that join the build
// later are soaked without a change here.
#include <functional>
#include <string>
#include <vector>

#include "GameWorld.h"

namespace soak {

struct Target {
    enum class Kind { Menu, Consent, Comment, DelAccount, FamilyList, Select, Level };
    Kind kind = Kind::Menu;
    int family = 0;  ///< list position 1..4 (Select, Level)
    int page = 1;    ///< level-select page (Select, Level)
    int icon = 0;    ///< 1-based icon on the page (Level)
    std::string layer;  ///< layer class the target shows (found by discovery for Level)

    /// "Game663GameSence (family 3 page 1 icon 9)" and the like.
    std::string name() const;
};

class Navigator {
public:
    explicit Navigator(GameWorld& world) : world_(world) {}

    /// The fixed screens, then every level icon that opens a play scene.
    std::vector<Target> discover();
    /// Walks to `target`; false when it could not be reached within a bounded number of steps.
    bool navigateTo(const Target& target);
    bool at(const Target& target) const;

    /// Select-layer class of a family list position.
    static const char* selectLayer(int family);

    /// From anywhere, the family list and then the family's tile, with whatever progress is
    /// stored; true when its level select shows.
    bool openFamilyAsStored(int family);
    /// Every icon of the shown level select in turn: the scene it opens, `play` there, and back.
    void eachIcon(const std::function<void()>& play);

private:
    void stepFromMenu(const Target& target);
    void stepFromFamilyList(const Target& target);
    void stepFromSelect(const Target& target);
    /// The stored progress that makes a family open on `page` with every level open.
    void prepareFamily(int family, int page);
    void openFamily(int family);
    int currentSelectPage() const;
    bool consentShown() const;

    GameWorld& world_;
};

}  // namespace soak
