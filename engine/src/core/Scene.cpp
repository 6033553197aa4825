#include "engine/Scene.h"

#include "engine/Director.h"
#include "engine/Runtime.h"

namespace engine {

namespace {
Size windowOrDesign() { return Runtime::exists() ? director().windowSize() : Size{800, 480}; }
}  // namespace

Scene::Scene() { setContentSize(windowOrDesign()); }

Layer::Layer() { setContentSize(windowOrDesign()); }

bool Layer::init() { return true; }

}  // namespace engine
