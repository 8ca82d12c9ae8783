// The page around the game: a full-screen canvas for one finger, sound unlocked by the first tap, and
// the save folder kept in the browser's storage.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');  // SDL finds its window by this id
  const status = document.getElementById('status');
  const saveFolder = '/save';

  // Mobile browsers start sound muted until a tap: every audio context the game opens is resumed on
  // the first touch, click or key.
  const contexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Original = window[name];
    if (!Original) continue;
    window[name] = function (...args) {
      const context = new Original(...args);
      contexts.push(context);
      return context;
    };
    window[name].prototype = Original.prototype;
  }
  const resume = () => {
    for (const c of contexts) if (c.state !== 'running') c.resume();
  };
  for (const type of ['pointerdown', 'touchend', 'keydown']) document.addEventListener(type, resume, true);

  // One finger is the pointer: no scroll, pinch or double-tap zoom, no long-press menu, and no mouse
  // events made up from touches (they would tap twice).
  const block = (e) => { if (e.cancelable) e.preventDefault(); };
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'gesturestart', 'dblclick'])
    document.addEventListener(type, block, { passive: false });

  // The saves: copied out after each store commit and when the page is hidden, one copy at a time.
  let copying = false;
  let again = false;
  function saveToStorage() {
    if (copying) { again = true; return; }
    copying = true;
    Module.FS.syncfs(false, (error) => {
      copying = false;
      if (error) console.warn('mindrooms: could not keep the save in the browser storage', error);
      Module.mindroomsSaves = (Module.mindroomsSaves || 0) + 1;
      if (again) { again = false; saveToStorage(); }
    });
  }
  function hidden() {
    if (Module._mindrooms_page_hidden) Module._mindrooms_page_hidden();
  }
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') hidden(); });
  window.addEventListener('pagehide', hidden);

  // The first size of the window; the canvas then follows the page as SDL resizes it.
  const size = () => Math.max(160, Math.round(window.innerWidth)) + 'x' + Math.max(90, Math.round(window.innerHeight));
  const args = ['--store', saveFolder + '/save.db', '--window', size()];
  // ?verbose shows the log's information lines in the console (the browser check reads them).
  if (new URLSearchParams(location.search).has('verbose')) args.push('--verbose');
  window.Module = {
    canvas,
    arguments: args,
    mindroomsSaveToStorage: saveToStorage,
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir(saveFolder);
      FS.mount(FS.filesystems.IDBFS, {}, saveFolder);
      Module.addRunDependency('saves');
      FS.syncfs(true, (error) => {
        if (error) console.warn('mindrooms: the browser storage cannot be read', error);
        Module.removeRunDependency('saves');
      });
    }],
    setStatus: (text) => { status.textContent = text ? 'Loading… ' + text.replace(/^Downloading data\.\.\. /, '') : ''; },
    mindroomsStarted: () => { status.textContent = ''; },
    onAbort: (what) => { status.textContent = 'The game stopped: ' + what; },
    mindroomsEnded: () => { status.textContent = 'The game has ended. Reload the page to play again.'; },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
