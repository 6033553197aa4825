/*
 * Holds the one installed context. Each InstalledNodeContext remembers the pointer it replaced, so
 * they must be destroyed in the reverse order of their creation.
 */
#include "core/NodeContext.h"

#include <cstdlib>

#include "engine/Log.h"

namespace engine {

namespace {
NodeContext* installed = nullptr;
}  // namespace

InstalledNodeContext::InstalledNodeContext(NodeContext& context) : previous_(installed) { installed = &context; }

InstalledNodeContext::~InstalledNodeContext() { installed = previous_; }

NodeContext& nodeContext() {
    if (!installed) {
        logError("a node was made or used with no run: create the Runtime (or install a NodeContext) first");
        std::abort();
    }
    return *installed;
}

}  // namespace engine
