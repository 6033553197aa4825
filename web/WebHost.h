#pragma once
// The host activity of the page: each call goes to the page's JavaScript hook
// (Module.playroomHost), which by default logs it. The activity object is handed out here, so
// the consent flow goes on whatever the hook does.
#include <string>

#include "engine/HostBridge.h"

void registerWebHost(engine::HostBridge& bridge, const std::string& className);
