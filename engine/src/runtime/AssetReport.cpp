/*
 * Splits a missing asset between two outputs: the log is filtered through the set of told
 * problems, the event stream is not.
 */
#include "runtime/AssetReport.h"

#include "engine/EventLog.h"
#include "engine/Log.h"
#include <nlohmann/json.hpp>

namespace engine {

void AssetReport::missing(const std::string& name, const std::string& problem, const std::string& warning) {
    if (firstTime(problem)) logWarning(warning);
    events_.emit("missing-asset", Json{{"name", name}});
}

}  // namespace engine
