/*
 * Supplies the piano's pictures, note names and layout to the shared keyboard code, which does the
 * rest.
 */
#include "games/instruments/GameSence305Gq.h"

// Key height 0 with anchor 0 puts the keys' lower edges on the window's bottom; the null frame
// makes addObjects skip that sprite.
GameSence305Gq::GameSence305Gq()
    : InstrumentScene({.background = "game305_gamebg.png",
                       .backButton = "btn_fallback.png",
                       .notePrefix = "game305_"},
                      {.sheetPrefix = "game305_pu",
                       .sheetAt = {50, 62},
                       .prevAt = {18, 57},
                       .nextAt = {82, 57},
                       .frame = nullptr,
                       .frameAt = {},
                       .frameScale = 1,
                       .keyPrefix = "game305_",
                       .keyY = 0,
                       .keyAnchorY = 0,
                       .keyScale = 1}) {}
