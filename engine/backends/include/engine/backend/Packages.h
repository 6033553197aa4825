#pragma once
// Asset files that arrive after the start: the page's packages (a game family's pictures and
// sounds, the music), fetched in the background or when a scene asks for one first. A backend
// whose pack is whole from the start has none, and every package counts as in.
#include <functional>
#include <string>

namespace engine {

class AssetPackages {
public:
    virtual ~AssetPackages() = default;
    /// The package that brings the file at `path` while it has not arrived, else "".
    virtual std::string bringing(const std::string& path) const = 0;
    /// Whether package `name` is in; true for a name no package has.
    virtual bool has(const std::string& name) const = 0;
    /// How much of package `name` has arrived, 0 to 1.
    virtual float progress(const std::string& name) const = 0;
    /// Fetches package `name` now, ahead of the background ones. A package that cannot be
    /// fetched is asked for again.
    virtual void fetch(const std::string& name) = 0;
    /// Runs `ready` on the main thread once package `name` is in (at once when it is).
    virtual void whenIn(const std::string& name, std::function<void()> ready) = 0;
};

}  // namespace engine
