/*
 * Gives new scenes and layers the window size, read once at construction.
 */
#include "engine/Scene.h"

#include "core/NodeContext.h"

namespace engine {

Scene::Scene() { setContentSize(nodeContext().windowSize()); }

Layer::Layer() { setContentSize(nodeContext().windowSize()); }

bool Layer::init() { return true; }

}  // namespace engine
