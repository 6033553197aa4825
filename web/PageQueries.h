#pragma once
// What the page's tests ask the running game (through Module.ccall): where a node is, so a
// test can touch it with the browser's own input, as a player would, and how far the game's
// clock is, since a loaded machine plays slower than the wall clock.
extern "C" {
/// Centre of the top-most visible node matching a `tap-node` selector, as JSON
/// {"x":PERCENT,"y":PERCENT} from the lower-left corner of the window, or {"error":...}.
const char* playroom_web_find(const char* selector);
/// The frames the game has stepped (the event log's "frame").
double playroom_web_frame();
}
