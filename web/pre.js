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
