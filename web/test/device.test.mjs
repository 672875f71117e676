// The race's haptics reach the phone as `navigator.vibrate`. VORN_SITE names the built site.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { PHONE, launch, open, serve } from './site.mjs';

const site = path.resolve(process.env.VORN_SITE || '../../build-web/site');
const LONG = { timeout: 15 * 60 * 1000 };

let server, browser;
before(async () => {
  server = await serve(site);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

test('the race vibrates the phone', LONG, async () => {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (ms) => { window.vibrations.push(ms); return true; };
  });
  const { page, errors } = await open(context, `${server.url}?autoplay=1&races=1`);
  // The pilot's first pickups each give a light tap.
  await page.waitForFunction(() => window.vibrations.length > 0, null, { timeout: 600000 });
  assert.ok((await page.evaluate(() => window.vibrations)).every((ms) => ms > 0 && ms <= 250));

  assert.deepEqual(errors, []);
  await context.close();
});
