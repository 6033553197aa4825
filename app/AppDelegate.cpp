#include "app/AppDelegate.h"

#include "app/LoadingSence.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/TextStore.h"

using namespace engine;

// The localized file goes first: a key it lacks is then filled from the pack's own (English)
// file, since the text store keeps the value a key already has.
void loadLocalizedTexts() {
    const std::vector<std::string> files = engine::files().fullPaths("strings.plist");
    if (files.empty()) texts().loadPlist("strings.plist");  // says the file is missing
    for (const std::string& file : files) texts().loadPlist(file);
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The surface request comes before the view exists.
    director().setSurfaceAttributes(SurfaceAttributes{8, 8, 8, 8, 24, 8, 0});
    loadLocalizedTexts();
    if (!director().hasView()) director().createView();
    director().setDisplayStats(false);
    director().setAnimationInterval(0.025);
    // No design resolution: every scene scales its 800 x 480 artwork to the window itself.
    director().runWithScene(LoadingSence::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { director().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { director().startAnimation(); }

std::unique_ptr<Application> makePlayroomApplication() { return std::make_unique<AppDelegate>(); }
