// Runtime functions that SDL's web audio code calls by name but does not declare, so the
// linker would leave them out: resuming the audio context on the first gesture, and calling
// back into the program. petcare_web_runtime_deps() is called once at start (WebPage), which
// pulls them in.
mergeInto(LibraryManager.library, {
  petcare_web_runtime_deps__deps: ["$autoResumeAudioContext", "$dynCall"],
  petcare_web_runtime_deps: function () {},
});
