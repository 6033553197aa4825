#pragma once
#include <string>

#include "engine/Application.h"
#include "engine/Runtime.h"

/// Launches the application through the runtime's backend and runs the script ("" none, "-" standard input).
/// 0 when it ran through, 2 for a bad line or an unreadable script, 1 when the app failed.
int runHeadless(engine::Runtime& runtime, engine::Application& app, const std::string& script);
