#pragma once
#include "games/instruments/InstrumentLayer.h"

/// The drum kit: five drums and three cymbals that sound as soon as they are touched.
class GameSence305Jzg : public InstrumentScene<GameSence305Jzg, InstrumentLayer> {
public:
    GameSence305Jzg();
    const char* className() const override { return "GameSence305Jzg"; }

private:
    void addObjects() override;
    void touchDown(engine::Vec2 p) override;
};
