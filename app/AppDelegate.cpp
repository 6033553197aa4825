#include "app/AppDelegate.h"

#include "app/LoadingSence.h"
#include "engine/Director.h"
#include "engine/Files.h"

using namespace engine;

bool AppDelegate::applicationDidFinishLaunching() {
    // The surface request comes before the view exists.
    director().setSurfaceAttributes(SurfaceAttributes{8, 8, 8, 8, 24, 8, 0});
    texts().loadPlist(files().fullPath("strings.plist"));
    if (!director().hasView()) director().createView("Playroom");
    director().setDisplayStats(false);
    director().setAnimationInterval(0.025);
    // No design resolution: every scene scales its 800 x 480 artwork to the window itself.
    director().runWithScene(LoadingSence::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { director().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { director().startAnimation(); }

std::unique_ptr<Application> makePlayroomApplication() { return std::make_unique<AppDelegate>(); }
