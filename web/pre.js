// Runs before the game's main(): the page's query becomes its command line, and the save
// folder lives on IndexedDB, loaded before main() reads it.
Module['arguments'] = Module['arguments'] || [];
(function () {
  const query = new URLSearchParams(window.location.search);
  const args = ['--data-dir', '/save'];
  if (query.get('autoplay') === '1') args.push('--autoplay');
  if (query.get('autoplay') === 'novice') args.push('--autoplay=novice');
  for (const flag of ['races', 'seed', 'frames']) {
    const value = query.get(flag);
    if (value !== null && /^[0-9]{1,9}$/.test(value)) args.push('--' + flag, value);
  }
  Module['arguments'].push(...args);
})();
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // One tab at a time on the save, as the desktop's data folder lock: a second one does not
  // start the game nor read the save. The lock is held for the page's life.
  addRunDependency('save');
  claimSave(function () {
    FS.mkdir('/save');
    try {
      FS.mount(IDBFS, {}, '/save');
    } catch (error) {
      Module.vornStorageError = 'it cannot be mounted (' + error + ')';
      removeRunDependency('save');
      return;
    }
    FS.syncfs(true, function (error) {
      // The game plays on in memory; it tells the player nothing is kept.
      if (error) Module.vornStorageError = 'it could not be read (' + error + ')';
      removeRunDependency('save');
    });
  });
});

// Calls `owned` once this tab holds the save; shows the refusal instead while another holds it.
function claimSave(owned) {
  const refuse = function () {
    Module.vornRefused = true;
    Module['setStatus'] = function () {};  // the download's progress must not write over the message
    const status = document.getElementById('status');
    if (status) status.textContent = 'Vorn is already open in another tab: play there, or close it and reload this page.';
    const bar = document.getElementById('progress');
    if (bar) bar.remove();
  };
  if (navigator.locks) {
    // A reloaded page's old document may let go of the lock a moment after the new one asks.
    let tries = 5;
    const ask = function () {
      navigator.locks.request('vorn-save', { ifAvailable: true }, function (lock) {
        if (lock) {
          owned();
          return new Promise(function () {});
        }
        if (--tries > 0) setTimeout(ask, 200);
        else refuse();
        return undefined;
      });
    };
    ask();
    return;
  }
  if (!window.BroadcastChannel) {
    owned();
    return;
  }
  // Without locks: ask the tabs open on the site, and take the save when none answers in time.
  const channel = new BroadcastChannel('vorn-save');
  let answered = false;
  channel.onmessage = function (event) {
    if (event.data === 'here') answered = true;
  };
  channel.postMessage('who');
  setTimeout(function () {
    if (answered) {
      channel.close();
      refuse();
      return;
    }
    channel.onmessage = function (event) {
      if (event.data === 'who') channel.postMessage('here');
    };
    owned();
  }, 500);
}

// The page's own events the game hears of.
document.addEventListener('visibilitychange', function () {
  if (Module['calledRun']) Module['_vorn_page_hidden'](document.hidden ? 1 : 0);
});
// Browsers let sound start only after a touch or a key: wake every audio context then.
(function () {
  const contexts = [];
  const Original = window.AudioContext || window.webkitAudioContext;
  if (!Original) return;
  window.AudioContext = function (options) {
    const context = new Original(options);
    contexts.push(context);
    return context;
  };
  window.AudioContext.prototype = Original.prototype;
  const wake = function () {
    for (const c of contexts) if (c.state === 'suspended') c.resume();
  };
  for (const type of ['pointerdown', 'touchstart', 'keydown']) window.addEventListener(type, wake, true);
})();

// The canvas's pixels per CSS pixel: the device's, at most 2, and lower by steps while frames
// miss their budget (a phone's fill rate goes as the square of the ratio): the typical frame is
// slow, or more than a few frames in a window came a refresh late. The game reads the ratio
// through SDL at each resize. ?pixelratio=N holds it at N (for measuring).
(function () {
  const device = window.devicePixelRatio || 1;
  const asked = new URLSearchParams(window.location.search).get('pixelratio');
  const pinned = asked !== null && /^[0-9]{1,2}(\.[0-9]{1,2})?$/.test(asked) ? Math.min(Math.max(+asked, 0.25), 4) : 0;
  let ratio = pinned || Math.min(device, 2);
  Object.defineProperty(window, 'devicePixelRatio', { get: () => ratio, configurable: true });
  if (pinned) return;
  const BUDGET_MS = 1000 / 50, LATE_MS = 1.5 * 1000 / 60, LATE_MAX = 2, WINDOW = 90, FLOOR = 1;
  let last = 0, spent = [];
  const watch = function (now) {
    // Only the level's frames are judged: the start's steps are long on purpose.
    if (Module['vornStarted'] !== undefined && !document.hidden && last > 0) spent.push(now - last);
    last = now;
    if (spent.length === WINDOW) {
      spent.sort((a, b) => a - b);
      const late = spent.filter((ms) => ms > LATE_MS).length;
      if ((spent[WINDOW >> 1] > BUDGET_MS || late > LATE_MAX) && ratio > FLOOR) {
        ratio = Math.max(FLOOR, ratio - 0.25);
        window.dispatchEvent(new Event('resize'));
      }
      spent = [];
    }
    if (ratio > FLOOR) requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);
})();
