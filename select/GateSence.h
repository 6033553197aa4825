#pragma once
#include <memory>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/widgets/ListView.h"

/// The game-family list between the main menu and the level selects: four family tiles in a
/// horizontal list. Choosing one remembers it under "savedItemNo" and opens its level select.
class GateSence : public engine::Layer {
public:
    /// List position (1-based) shown first.
    static int itemNo;
    /// Kept for callers; the list restarts its music whenever sound is on.
    static bool changeBgMusic;
    static std::unique_ptr<engine::Scene> createScene(int itemNo, bool changeBgMusic);
    static std::unique_ptr<GateSence> create();

    bool init() override;
    const char* className() const override { return "GateSence"; }

    /// Selection call-back of the list: acts on the end of a selection (event 1).
    void selectedItemEvent(engine::ListView* sender, int eventType);
    /// Scroll call-back of the list: the arrows follow what lies beyond its edges.
    void selectedItemEventScrollView(engine::ListView* sender, int eventType);
    /// Back to the main menu.
    void keyback();

    /// The level select of the family at list position 1..4, on the page its stored progress
    /// gives; null for any other position.
    static std::unique_ptr<engine::Scene> familyScene(int position);
    /// Page of the hamster level select for the highest passed level `finish`.
    static int hamsterPage(int finish);

    engine::ListView* list() const { return list_; }
    /// The arrows at the list's left and right edges, shown while tiles lie beyond them.
    const engine::Sprite* moreLeft() const { return moreLeft_; }
    const engine::Sprite* moreRight() const { return moreRight_; }

private:
    void showScrollHints();

    engine::Sprite* backButton_ = nullptr;
    engine::ListView* list_ = nullptr;
    engine::Sprite* moreLeft_ = nullptr;
    engine::Sprite* moreRight_ = nullptr;
};
