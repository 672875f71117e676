// The browser build in Debian's headless Chromium: VORN_SITE names the built site,
// VORN_SHOTS where the screenshots go.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { DESKTOP, PHONE, launch, levelUp, open, serve } from './site.mjs';

const site = path.resolve(process.env.VORN_SITE || '../../build-web/site');
const shots = path.resolve(process.env.VORN_SHOTS || '../../build-web/screenshots');
fs.mkdirSync(shots, { recursive: true });

let server, browser;
before(async () => {
  server = await serve(site);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

const player = (page) => page.evaluate(() => [Module._vorn_player_x(), Module._vorn_player_z()]);
const moved = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);

for (const [shape, device] of [['phone', PHONE], ['desktop', DESKTOP]]) {
  describe(`at a ${shape} viewport`, () => {
    test('loads with no console error, starts on a tap and runs where a finger drags', async () => {
      const context = await browser.newContext(device);
      const { page, errors } = await open(context, server.url);
      await page.waitForTimeout(1500);
      await page.screenshot({ path: path.join(shots, `${shape}-start.png`) });
      const canvas = await page.locator('canvas').boundingBox();
      const startButton = { x: canvas.width / 2, y: canvas.height * 0.9 };
      if (device.hasTouch) await page.touchscreen.tap(startButton.x, startButton.y);
      else await page.mouse.click(startButton.x, startButton.y);
      await page.waitForTimeout(500);
      const before = await player(page);
      // A drag upwards from the lower middle of the screen: the joystick pushed forward.
      const from = { x: canvas.width / 2, y: canvas.height * 0.75 };
      const client = await context.newCDPSession(page);
      const touch = async (type, y) => client.send('Input.dispatchTouchEvent', {
        type, touchPoints: type === 'touchEnd' ? [] : [{ x: from.x, y }] });
      if (device.hasTouch) {
        await touch('touchStart', from.y);
        for (let i = 1; i <= 10; ++i) await touch('touchMove', from.y - 8 * i);
        await page.waitForTimeout(1500);
        await page.screenshot({ path: path.join(shots, `${shape}-race.png`) });
        await touch('touchEnd');
      } else {
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
        await page.mouse.move(from.x, from.y - 80, { steps: 10 });
        await page.waitForTimeout(1500);
        await page.screenshot({ path: path.join(shots, `${shape}-race.png`) });
        await page.mouse.up();
      }
      assert.ok(moved(before, await player(page)) > 1, 'the racer ran');
      assert.deepEqual(errors, []);
      await context.close();
    });
  });
}

test('autoplay plays a whole race, reports it, and the reward is there after a reload', async () => {
  const context = await browser.newContext(PHONE);
  const { page, errors } = await open(context, `${server.url}?autoplay=1&races=1&seed=3`);
  await page.waitForFunction(() => window.vornLog.some((l) => /^race 1: /.test(l)), null, { timeout: 180000 });
  const line = await page.evaluate(() => window.vornLog.find((l) => /^race 1: /.test(l)));
  assert.match(line, /^race 1: level 1, won by .*, reward \d+ coins, [\d.]+ s$/);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(shots, 'phone-result.png') });
  const money = await page.evaluate(() => Module._vorn_saved_money());
  assert.ok(money > 0, 'the reward was paid');
  // Every commit is copied to IndexedDB; once the copies have caught up, a reload loses nothing.
  await page.waitForFunction(() => Module.vornSave && !Module.vornSave.running && Module.vornSaves > 0);
  assert.equal(await page.evaluate(() => Module.vornSaveError), undefined);
  await page.reload();
  await levelUp(page);
  assert.equal(await page.evaluate(() => Module._vorn_saved_money()), money, 'the money came back from storage');
  assert.deepEqual(errors, []);
  await context.close();
});

test('hiding the page pauses the game', async () => {
  const context = await browser.newContext(PHONE);
  const { page } = await open(context, server.url);
  assert.equal(await page.evaluate(() => Module._vorn_paused()), 0);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction(() => Module._vorn_paused() === 1, null, { timeout: 5000 });
  await context.close();
});

test('after the first visit the game starts offline', async () => {
  const context = await browser.newContext(PHONE);
  const { page } = await open(context, server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => (await caches.keys()).some((k) => k.startsWith('vorn-')), null,
    { timeout: 30000 });
  await context.setOffline(true);
  await page.reload();
  await levelUp(page);
  await context.close();
});
