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
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('save');
  FS.syncfs(true, function (error) {
    if (error) console.warn('vorn: the save could not be read from this browser\'s storage: ' + error);
    removeRunDependency('save');
  });
});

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
