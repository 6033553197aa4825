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
    /// Scroll call-back of the list: scrolling needs no answer.
    void selectedItemEventScrollView(engine::ListView* sender, int eventType);
    /// Back to the main menu.
    void keyback();

    /// The level select of the family at list position 1..4, on the page its stored progress
    /// gives; null for any other position.
    static std::unique_ptr<engine::Scene> familyScene(int position);
    /// Page of the hamster level select for the highest passed level `finish`.
    static int hamsterPage(int finish);

    engine::ListView* list() const { return list_; }

private:
    engine::Sprite* backButton_ = nullptr;
    engine::ListView* list_ = nullptr;
};
