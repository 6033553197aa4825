#pragma once
#include "games/instruments/KeyboardLayer.h"

/// The piano: eight keys standing on the bottom edge under the sheet music.
class GameSence305Gq : public InstrumentScene<GameSence305Gq, KeyboardLayer> {
public:
    GameSence305Gq();
    const char* className() const override { return "GameSence305Gq"; }

};
