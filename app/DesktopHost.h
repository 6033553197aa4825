#pragma once
// The host activity of the desktop runner: it hands out one activity object and prints the
// consent answer it receives (the bridge also logs each call as a `host-call` event).
#include <string>

#include "engine/HostBridge.h"

void registerDesktopHost(engine::HostBridge& bridge, const std::string& className);
