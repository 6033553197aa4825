#pragma once
// Typed text may need the fallback fonts, which are fetched when a text box first takes the
// keyboard. While they are in flight, the page's input from the first typed character on
// waits, in order and touches included, so a typed text is never drawn without them and
// nothing overtakes it.
#include <vector>

#include "PageInput.h"

namespace engine::web {

class TypedInputHold {
public:
    /// Before the frame reads the page's queue: holds back what must wait while the fonts are
    /// in flight, and puts all of it back in order once they are not.
    void beforeEvents(bool fontsInFlight, std::vector<PageEvent>& queue);

private:
    std::vector<PageEvent> held_;
};

}  // namespace engine::web
