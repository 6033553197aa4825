#pragma once
// The page's HTTP transport: the browser's fetch. The connect timeout covers the wait for the
// answer's headers, the total timeout the whole exchange.
#include <memory>

#include "engine/HttpOptions.h"
#include "engine/backend/HttpTransport.h"

namespace engine::web {

std::unique_ptr<HttpTransport> makeFetchTransport(const HttpOptions& options);

}  // namespace engine::web
