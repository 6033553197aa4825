#pragma once
// The running scene as JSON: {"window":[w,h],"layer":NAME,"transitioning":bool,"root":NODE}.
#include "engine/Director.h"
#include "engine/EventLog.h"
#include <nlohmann/json.hpp>

engine::Json dumpScene(const engine::Director& director);
engine::Json dumpNode(const engine::Node& node);
