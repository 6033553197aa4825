#pragma once
#include "games/instruments/SlidePlayLayer.h"

/// The guitar: six strings across the guitar body, tapped or strummed.
class GameSence305Jt : public InstrumentScene<GameSence305Jt, SlidePlayLayer> {
public:
    GameSence305Jt();
    const char* className() const override { return "GameSence305Jt"; }

private:
    void addObjects() override;
};
