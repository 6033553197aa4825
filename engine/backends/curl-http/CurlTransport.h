#pragma once
// The HTTP transport of the desktop backends: libcurl on a thread of its own, TLS verified,
// http and https only.
#include <memory>

#include "engine/HttpOptions.h"
#include "engine/backend/HttpTransport.h"

namespace engine {

std::unique_ptr<HttpTransport> makeCurlTransport(const HttpOptions& options);

}  // namespace engine
