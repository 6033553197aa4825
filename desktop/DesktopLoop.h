#pragma once
// The desktop front end: a real window, real sound, wall-clock pacing.
#include "engine/Runtime.h"

/// Opens the window at the configured size, installs the SDL audio device, launches the
/// application and runs one engine frame per frame interval (engine time advances exactly one
/// interval a frame; the loop sleeps to keep pace) until the window is closed or the director
/// ends. Minimise/restore call the application's background/foreground hooks.
/// Returns 0; 1 after one line on standard error when there is no display.
int runDesktopLoop(engine::Runtime& rt, engine::Application& app);
