#pragma once
// A level select whose family's pictures and sounds are still on their way (the page fetches
// each family's apart, in the background or when the family is opened first) waits on a
// cover meanwhile: the family list's background and back button, the loading caption and how
// much has arrived. Back leaves at once; once they are in the cover goes and `ready` builds
// the scene.
#include <functional>
#include <string>

#include "engine/Node.h"

namespace scene {

void waitForPackage(engine::Node* layer, const std::string& package, std::function<void()> back,
                    std::function<void()> ready);

}  // namespace scene
