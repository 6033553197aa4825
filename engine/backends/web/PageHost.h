#pragma once
// The page's side of the host bridge: each call goes to the page's JavaScript hook
// (Module.playroomHost), which by default logs it.
#include "engine/HostBridge.h"

namespace engine::web {

void callPageHost(const HostCall& call);

}  // namespace engine::web
