/*
 * Supplies the xylophone's pictures, note names and layout to the shared keyboard code.
 */
#include "games/instruments/GameSence305Mq.h"

// Frame and bars share the height 30 and the scale 0.9, and the bars are anchored at mid-height,
// so they lie centred on the frame.
GameSence305Mq::GameSence305Mq()
    : InstrumentScene({.background = "game305_gamebg4.png",
                       .backButton = "btn_fallback.png",
                       .notePrefix = "game305_muqin_"},
                      {.sheetPrefix = "game305_muqin_pu",
                       .sheetAt = {50, 72},
                       .prevAt = {8, 70},
                       .nextAt = {92, 70},
                       .frame = "game305_muqin_bg_q.png",
                       .frameAt = {50, 30},
                       .frameScale = 0.9f,
                       .keyPrefix = "game305_muqin_",
                       .keyY = 30,
                       .keyAnchorY = 0.5f,
                       .keyScale = 0.9f}) {}
