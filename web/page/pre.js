// Runs in the page before the game starts: the data directory on IndexedDB and
// the phone's back key. (Sound starts at the first touch through SDL, which
// hands its audio context to Emscripten's autoResumeAudioContext.)
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // Engine::Paths puts saves in $XDG_DATA_HOME/gaterunner.
  ENV.XDG_DATA_HOME = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('gaterunner-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('Stored progress could not be read: ' + err);
    removeRunDependency('gaterunner-data');
  });
});

// Copies the data directory to IndexedDB after each save; a save made while a
// copy runs is taken by one more copy when it ends.
Module.gaterunnerPersisting = false;
Module.gaterunnerPersistAgain = false;
Module.gaterunnerPersist = function () {
  if (Module.gaterunnerPersisting) {
    Module.gaterunnerPersistAgain = true;
    return;
  }
  Module.gaterunnerPersisting = true;
  FS.syncfs(false, function (err) {
    if (err) console.error('Progress could not be stored: ' + err);
    Module.gaterunnerPersisting = false;
    if (Module.gaterunnerPersistAgain) {
      Module.gaterunnerPersistAgain = false;
      Module.gaterunnerPersist();
    }
  });
};

// The browser's back navigation is the back key: an entry of our own is kept
// on the history so that going back stays on the page.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  history.pushState({ gaterunner: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ gaterunner: true }, '');
    Module.ccall('gaterunner_back', null, [], []);
  });
});
