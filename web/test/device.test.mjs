// The race's haptics reach the phone as `navigator.vibrate`. VORN_SITE names the built site.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { LONG, PHONE, open, useSite } from './site.mjs';


const run = useSite();

test('the race vibrates the phone', LONG, async () => {
  const context = await run.browser.newContext(PHONE);
  await context.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (ms) => { window.vibrations.push(ms); return true; };
  });
  const { page, errors } = await open(context, `${run.server.url}?autoplay=1&races=1`);
  // The pilot's first pickups each give a light tap.
  await page.waitForFunction(() => window.vibrations.length > 0, null, { timeout: 600000 });
  assert.ok((await page.evaluate(() => window.vibrations)).every((ms) => ms > 0 && ms <= 250));

  assert.deepEqual(errors, []);
  await context.close();
});
