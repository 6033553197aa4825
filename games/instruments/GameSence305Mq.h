#pragma once
#include "games/instruments/KeyboardLayer.h"

/// The xylophone: eight bars on a frame under the sheet music.
class GameSence305Mq : public InstrumentScene<GameSence305Mq, KeyboardLayer> {
public:
    GameSence305Mq();
    const char* className() const override { return "GameSence305Mq"; }

};
