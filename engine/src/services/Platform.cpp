/*
 * Announces a URL as an event and records it before the backend opens it.
 */
#include "engine/Platform.h"

#include "engine/EventLog.h"
#include "engine/backend/Backend.h"
#include <nlohmann/json.hpp>

namespace engine {

void Platform::openUrl(const std::string& url) {
    events_.emit("open-url", {{"url", url}});
    opened_.push_back(url);
    backend_.openUrl(url);
}

}  // namespace engine
