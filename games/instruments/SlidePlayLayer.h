#pragma once
// Tap-and-slide playing (piano, xylophone, guitar): a finger sliding over the objects plays each
// one it enters, a tap without movement plays the object under the finger when it is lifted.
#include "games/instruments/InstrumentLayer.h"

class SlidePlayLayer : public InstrumentLayer {
protected:
    using InstrumentLayer::InstrumentLayer;

    void touchDown(engine::Vec2 p) override;
    void touchMoved(engine::Vec2 p) override;
    void touchEnded(engine::Vec2 p) override;

private:
    /// Tag of the object played last in this gesture, 0 for none: a resting or slowly
    /// sliding finger does not play it again.
    int lastKey_ = 0;
    /// Touch moves since the touch began; none means the gesture was a tap.
    int moveCount_ = 0;
};
