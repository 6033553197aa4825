/*
 * Keeps the pointer to the current runtime in a function-local static, handed out by reference so
 * that callers can change it; current() aborts while it is null.
 */
#include "runtime/CurrentRuntime.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

Runtime*& currentRuntimeSlot() {
    static Runtime* current = nullptr;
    return current;
}

Runtime& Runtime::current() {
    if (!currentRuntimeSlot()) {
        logError("engine service used with no runtime");
        std::abort();
    }
    return *currentRuntimeSlot();
}

bool Runtime::exists() { return currentRuntimeSlot() != nullptr; }

}  // namespace engine
