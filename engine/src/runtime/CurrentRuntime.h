#pragma once
// The stack of runtimes: the newest one alive is current (tests nest their own).
namespace engine {
class Runtime;
Runtime*& currentRuntimeSlot();
}  // namespace engine
