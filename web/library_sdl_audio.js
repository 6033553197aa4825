// JavaScript helpers SDL's browser audio calls without declaring them (emscripten's own port
// of SDL declares them). Including this function includes them.
mergeInto(LibraryManager.library, {
  playroom_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  playroom_sdl_audio_helpers: function () {},
});
