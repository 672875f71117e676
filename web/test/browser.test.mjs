// The browser build in Debian's headless Chromium: VORN_SITE names the built site,
// VORN_SHOTS where the screenshots go. The waits are for the game's own state and frames, with
// generous limits: a loaded machine draws in software, slowly.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { DESKTOP, LONG, PHONE, frames, levelUp, look, open, useSite } from './site.mjs';

const shots = path.resolve(process.env.VORN_SHOTS || '../../build-web/screenshots');
fs.mkdirSync(shots, { recursive: true });

const run = useSite();

const player = (page) => page.evaluate(() => [Module._vorn_player_x(), Module._vorn_player_z()]);
const shownPage = (page) => page.evaluate(() => Module._vorn_page());
const PAGES = { start: 0, race: 1, won: 2, lost: 3 };

// The page's picture at the size the browser shows it, kept, and what it shows.
async function shoot(page, device, name) {
  const png = await page.screenshot({ path: path.join(shots, `${name}.png`) });
  const seen = await look(run.browser, png);
  const { width, height } = device.viewport;
  assert.deepEqual([seen.width, seen.height], [width * (device.deviceScaleFactor || 1), height * (device.deviceScaleFactor || 1)],
    `${name}: the picture has the viewport's device pixels`);
  assert.ok(seen.spread > 20, `${name}: the picture is not blank (brightness spread ${seen.spread.toFixed(1)})`);
  return seen;
}

// Pages with their title, buttons or panel show far more sharp edges than the 3D view alone.
const PAGE_EDGES = 1500;

for (const [shape, device] of [['phone', PHONE], ['desktop', DESKTOP]]) {
  describe(`at a ${shape} viewport`, () => {
    test('loads with no console error, starts on a tap and runs where a finger drags', LONG, async () => {
      const context = await run.browser.newContext(device);
      const { page, errors } = await open(context, run.server.url);
      assert.equal(await shownPage(page), PAGES.start);
      assert.equal(await page.locator('#loading').count(), 0, 'the loading bar is gone once the level shows');
      // The start ran in steps, a frame each, the bar told of each: rising, ending at the level.
      const progress = (await page.evaluate(() => Module.vornStartTimes)).map(([, fraction]) => fraction);
      assert.ok(progress.filter((f) => f > 0 && f < 1).length >= 2, `the start in steps: ${progress}`);
      assert.deepEqual(progress, [...progress].sort((a, b) => a - b), 'the progress only rises');
      assert.equal(progress.at(-1), 1);
      // The ratio may fall while frames miss their budget; width and ratio are read together.
      const canvas = await page.evaluate(() => ({ width: Module.canvas.width, height: Module.canvas.height,
        css: [Module.canvas.clientWidth, Module.canvas.clientHeight], ratio: window.devicePixelRatio }));
      assert.ok(canvas.ratio <= Math.min(device.deviceScaleFactor || 1, 2) && canvas.ratio >= 1, `ratio ${canvas.ratio}`);
      assert.ok(Math.abs(canvas.width - canvas.css[0] * canvas.ratio) <= 1 &&
        Math.abs(canvas.height - canvas.css[1] * canvas.ratio) <= 1,
        `the canvas (${canvas.width}x${canvas.height}) has the page's pixel ratio ${canvas.ratio} over ${canvas.css}`);
      await frames(page, 90);  // the start page's entrance played out
      const start = await shoot(page, device, `${shape}-start`);
      assert.ok(start.edges > PAGE_EDGES, `the start page's title and button (${start.edges} edges)`);
      assert.ok(start.sky > 0.05, `the sky behind the start page (${(start.sky * 100).toFixed(1)} %)`);

      const box = await page.locator('canvas').boundingBox();
      const startButton = { x: box.width / 2, y: box.height * 0.9 };
      if (device.hasTouch) await page.touchscreen.tap(startButton.x, startButton.y);
      else await page.mouse.click(startButton.x, startButton.y);
      await page.waitForFunction((race) => Module._vorn_page() === race, PAGES.race, { timeout: 60000 });
      const before = await player(page);
      const ran = () => page.waitForFunction(([x, z]) => Math.hypot(Module._vorn_player_x() - x,
        Module._vorn_player_z() - z) > 1, before, { timeout: 120000 });
      // A drag upwards from the lower middle of the screen, held: the joystick pushed forward.
      const from = { x: box.width / 2, y: box.height * 0.75 };
      if (device.hasTouch) {
        const client = await context.newCDPSession(page);
        const touch = async (type, y) => client.send('Input.dispatchTouchEvent', {
          type, touchPoints: type === 'touchEnd' ? [] : [{ x: from.x, y }] });
        await touch('touchStart', from.y);
        for (let i = 1; i <= 10; ++i) await touch('touchMove', from.y - 8 * i);
        await ran();
        await frames(page, 30);
        await shoot(page, device, `${shape}-race`);
        await touch('touchEnd');
      } else {
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
        await page.mouse.move(from.x, from.y - 80, { steps: 10 });
        await ran();
        await frames(page, 30);
        await shoot(page, device, `${shape}-race`);
        await page.mouse.up();
      }
      assert.equal(await shownPage(page), PAGES.race);
      assert.deepEqual(errors, []);
      await context.close();
    });

    test('autoplay plays a whole race, reports it, and the reward is there after a reload', LONG, async () => {
      const context = await run.browser.newContext(device);
      const { page, errors } = await open(context, `${run.server.url}?autoplay=1&races=1&seed=3`);
      await page.waitForFunction(() => Module._vorn_page() === 1, null, { timeout: 120000 });
      await frames(page, 120);
      const race = await shoot(page, device, `${shape}-autoplay-race`);
      for (const colour of ['red', 'yellow', 'green', 'cyan'])
        assert.ok(race.hues[colour] > 200, `${colour} blocks on screen during the race (${race.hues[colour]} pixels)`);
      await page.waitForFunction(() => window.vornLog.some((l) => /^race 1: /.test(l)), null, { timeout: 600000 });
      const line = await page.evaluate(() => window.vornLog.find((l) => /^race 1: /.test(l)));
      assert.match(line, /^race 1: level 1, won by .*, reward \d+ coins, [\d.]+ s$/);
      const outcome = await shownPage(page);
      assert.ok([PAGES.won, PAGES.lost].includes(outcome), `a result page is up (page ${outcome})`);
      await frames(page, 30);  // the panel is in (the run ends 4 s after the decision, its page left up)
      const result = await shoot(page, device, `${shape}-result`);
      assert.ok(result.edges > PAGE_EDGES, `the result page's panel and amount (${result.edges} edges)`);
      const money = await page.evaluate(() => Module._vorn_saved_money());
      assert.ok(money > 0, 'the reward was paid');
      // Every commit is copied to IndexedDB; once the copies have caught up, a reload loses nothing.
      await page.waitForFunction(() => Module.vornSave && !Module.vornSave.running && Module.vornSaves > 0, null,
        { timeout: 60000 });
      assert.equal(await page.evaluate(() => Module.vornSaveError), undefined);
      await page.reload();
      await levelUp(page);
      assert.equal(await page.evaluate(() => Module._vorn_saved_money()), money, 'the money came back from storage');
      assert.deepEqual(errors, []);
      await context.close();
    });

    test('hiding the page pauses the game', LONG, async () => {
      const context = await run.browser.newContext(device);
      const { page } = await open(context, run.server.url);
      assert.equal(await page.evaluate(() => Module._vorn_paused()), 0);
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await page.waitForFunction(() => Module._vorn_paused() === 1, null, { timeout: 60000 });
      await context.close();
    });

    test('after the first visit the game starts offline', LONG, async () => {
      const context = await run.browser.newContext(device);
      const { page } = await open(context, run.server.url);
      // The worker takes the page over once its install has cached every file.
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 120000 });
      await context.setOffline(true);
      await page.reload();
      await levelUp(page);
      await context.close();
    });
  });
}

test('the canvas takes the device\'s pixel ratio up to 2, or the one the query holds', LONG, async () => {
  for (const { deviceScaleFactor, query, most, held } of [
    { deviceScaleFactor: 3, query: '', most: 2, held: false },
    { deviceScaleFactor: 2, query: '?pixelratio=1.5', most: 1.5, held: true },
    { deviceScaleFactor: 2, query: '?pixelratio=9x', most: 2, held: false },  // not a ratio: left out
  ]) {
    const context = await run.browser.newContext({ ...PHONE, deviceScaleFactor });
    const { page } = await open(context, run.server.url + query);
    const [ratio, width, height] = await page.evaluate(() => [window.devicePixelRatio, Module.canvas.width,
      Module.canvas.height]);
    // Missed frames may have lowered a ratio not held since; never raised it.
    if (held) assert.equal(ratio, most, query);
    else assert.ok(ratio <= most && ratio >= 1, `ratio ${ratio} at a device's ${deviceScaleFactor} ${query}`);
    assert.deepEqual([width, height], [Math.floor(390 * ratio), Math.floor(844 * ratio)], `${deviceScaleFactor} ${query}`);
    await context.close();
  }
});

test('a page whose frames come late draws at a lower pixel ratio, and the canvas follows', LONG, async () => {
  const context = await run.browser.newContext(PHONE);
  const { page, errors } = await open(context, `${run.server.url}?autoplay=1`);
  // The page's own work made several times slower: frames miss the display's refresh.
  const client = await context.newCDPSession(page);
  await client.send('Emulation.setCPUThrottlingRate', { rate: 12 });
  await page.waitForFunction(() => window.devicePixelRatio < 2, null, { timeout: 120000 });
  await client.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await frames(page, 10);
  const [ratio, width] = await page.evaluate(() => [window.devicePixelRatio, Module.canvas.width]);
  assert.ok(ratio >= 1 && ratio <= 1.75, `ratio ${ratio}`);
  assert.equal(width, Math.floor(390 * ratio), 'the canvas takes the lower ratio');
  assert.deepEqual(errors, []);
  await context.close();
});
