#pragma once
// The application hooks the runner calls: start-up, background and foreground.
#include <memory>

#include "engine/Application.h"
#include "engine/Runtime.h"

class AppDelegate : public engine::Application {
public:
    /// Configures the engine and runs the loading scene as the first scene.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop; music is left alone.
    void applicationDidEnterBackground() override;
    /// Restarts the frame loop.
    void applicationWillEnterForeground() override;
};

/// Loads "strings.plist" into the text store: the localized one first, then the pack's own.
void loadLocalizedTexts();

/// The game's application object, for the desktop and headless runners.
std::unique_ptr<engine::Application> makePlayroomApplication();
