// The save in the browser: one tab at a time plays on it, and a page whose storage fails
// plays on in memory and tells the player. VORN_SITE names the built site.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { DESKTOP, LONG, frames, open, useSite } from './site.mjs';


const run = useSite();

const player = (page) => page.evaluate(() => [Module._vorn_player_x(), Module._vorn_player_z()]);
const moved = (page, from) => page.waitForFunction(([x, z]) => Math.hypot(Module._vorn_player_x() - x,
  Module._vorn_player_z() - z) > 1, from, { timeout: 120000 });

test('a second tab on the same save is refused and the first plays on', LONG, async () => {
  for (const { name, setup } of [
    { name: 'with locks', setup: () => {} },
    // Where the page has no locks, the tabs ask each other over a channel.
    { name: 'without locks', setup: () => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }) },
  ]) {
    const context = await run.browser.newContext(DESKTOP);
    await context.addInitScript(setup);
    const { page: first, errors } = await open(context, `${run.server.url}?autoplay=1`);
    const second = await context.newPage();
    await second.goto(run.server.url);
    await second.waitForFunction(() => window.Module && Module.vornRefused === true, null, { timeout: 60000 });
    assert.match(await second.locator('#status').textContent(), /^Vorn is already open in another tab/, name);
    await first.bringToFront();
    await moved(first, await player(first));
    // Long after it would have started, the second has neither run the game nor read the save.
    assert.deepEqual(await second.evaluate(() => [!!Module.calledRun, FS.analyzePath('/save').exists]), [false, false],
      name);
    assert.match(await second.locator('#status').textContent(), /^Vorn is already open in another tab/, name);
    assert.deepEqual(errors, [], name);
    await context.close();
  }
});

test('a page whose storage fails plays on in memory and says progress is not saved', LONG, async () => {
  for (const { name, setup } of [
    { name: 'IndexedDB refused outright', setup: () => {
      IDBFactory.prototype.open = () => { throw new DOMException('The user denied permission', 'SecurityError'); };
    } },
    // Failing once only: the copies after it must not write the defaults over the save it hid.
    { name: 'IndexedDB failing once asked', setup: () => {
      const real = IDBFactory.prototype.open;
      IDBFactory.prototype.open = function (...args) {
        IDBFactory.prototype.open = real;
        const request = { error: new DOMException('The quota has been exceeded', 'QuotaExceededError') };
        setTimeout(() => request.onerror?.({ target: request, preventDefault() {} }));
        return request;
      };
    } },
  ]) {
    const context = await run.browser.newContext(DESKTOP);
    await context.addInitScript(setup);
    const { page, errors } = await open(context, run.server.url);
    await frames(page, 10);
    assert.equal(await page.evaluate(() => Module._vorn_unsaved_notice()), 1, `${name}: the start page says so`);
    const log = await page.evaluate(() => window.vornLog.join('\n'));
    assert.match(log, /saving: failed \(The browser's storage cannot keep the save in \/save: /, name);

    await frames(page, 90);  // the start page's entrance played out, its button there
    const box = await page.locator('canvas').boundingBox();
    await page.mouse.click(box.width / 2, box.height * 0.9);
    await page.waitForFunction(() => Module._vorn_page() === 1, null, { timeout: 60000 });
    const from = await player(page);
    await page.mouse.move(box.width / 2, box.height * 0.75);
    await page.mouse.down();
    await page.mouse.move(box.width / 2, box.height * 0.75 - 80, { steps: 10 });
    await moved(page, from);
    await page.mouse.up();
    assert.equal(await page.evaluate(() => Module.vornSaves || 0), 0, `${name}: nothing copied to the storage`);
    assert.deepEqual(errors, [], name);
    await context.close();
  }
});
