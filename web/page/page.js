// The page around the game, as an installed app: the offline worker and the offer of a new
// build, the phone's habits (no gesture but the game's, the screen kept on while it is shown,
// sound back when the page returns) and a notice when the browser takes the graphics away.
// What it did is in window.gaterunnerPage, for the browser test and for anyone debugging.
(function () {
  'use strict';
  var page = (window.gaterunnerPage = { worker: 'none', wakeLock: 'none', context: 'ok' });

  function notice(id, shown, onReload) {
    var box = document.getElementById(id);
    box.classList.toggle('shown', shown);
    if (onReload) box.querySelector('button').onclick = onReload;
  }

  // ---- offline: the worker keeps this build's files; a new build waits for the player ----
  if ('serviceWorker' in navigator) {
    var reloading = false;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (reloading) location.reload();
    });
    navigator.serviceWorker.register('sw.js').then(function (reg) {
      page.worker = 'registered';
      var offer = function (worker) {
        page.worker = 'update waiting';
        notice('update', true, function () {
          reloading = true;
          worker.postMessage('activate');
        });
      };
      if (reg.waiting && navigator.serviceWorker.controller) offer(reg.waiting);
      reg.addEventListener('updatefound', function () {
        var next = reg.installing;
        if (!next) return;
        next.addEventListener('statechange', function () {
          // Without a controller this is the first visit's worker, not a new build.
          if (next.state === 'installed' && navigator.serviceWorker.controller) offer(next);
        });
      });
      // An installed app stays open for days: look for a new build whenever it comes back.
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'visible') reg.update().catch(function () {});
      });
    }, function (e) {
      page.worker = 'refused: ' + e.message;
    });
  }

  // ---- gestures: a drag steers, it never scrolls, zooms, selects or opens a menu ----
  var block = function (e) { e.preventDefault(); };
  ['touchmove', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu', 'selectstart'].forEach(
    function (type) { document.addEventListener(type, block, { passive: false }); });

  // ---- the screen stays on while the game is shown (the browser lets it go when hidden) ----
  var lock = null;
  function keepAwake() {
    if (!navigator.wakeLock) { page.wakeLock = 'unavailable'; return; }
    if (lock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function (l) {
      lock = l;
      page.wakeLock = 'held';
      l.addEventListener('release', function () { lock = null; page.wakeLock = 'released'; });
    }, function () { page.wakeLock = 'refused'; });
  }
  // Some browsers want a touch first; the first one starts the game's sound too.
  document.addEventListener('pointerdown', keepAwake);
  keepAwake();

  // ---- sound: silent in the background, back when the page is ---
  function audio() {
    return window.Module && Module.SDL2 && Module.SDL2.audioContext;
  }
  function shown() {
    var ctx = audio();
    if (ctx && ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume().catch(function () {});
    keepAwake();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'visible') return shown();
    var ctx = audio();
    if (ctx && ctx.state === 'running') ctx.suspend().catch(function () {});
  });
  window.addEventListener('pageshow', shown);

  // ---- the graphics: the game draws again when they come back; if they do not, say so ----
  var canvas = document.getElementById('canvas');
  var lostTimer = 0;
  canvas.addEventListener('webglcontextlost', function () {
    page.context = 'lost';
    clearTimeout(lostTimer);
    lostTimer = setTimeout(function () {
      notice('lost', true, function () { location.reload(); });
    }, 1000);
  });
  canvas.addEventListener('webglcontextrestored', function () {
    page.context = 'restored';
    clearTimeout(lostTimer);
    notice('lost', false);
  });
})();
