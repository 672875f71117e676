// Serves a built site on 127.0.0.1 for the browser tests, and starts Debian's Chromium.
import { chromium } from 'playwright-core';
import { after, before } from 'node:test';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

// With `gzip`, files go compressed to a browser that accepts it, as a static host sends them.
export async function serve(root, { gzip = false } = {}) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const file = path.join(root, url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    const compress = gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    if (compress) headers['Content-Encoding'] = 'gzip';
    response.writeHead(200, headers);
    const body = fs.createReadStream(file);
    if (compress) body.pipe(zlib.createGzip()).pipe(response);
    else body.pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: process.env.VORN_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      ...extraArgs],
  });
}

// A test file's site and browser: the built site (VORN_SITE) served and Chromium started before
// its tests, both ended after them. Read `server` and `browser` once the tests run.
export function useSite() {
  const root = path.resolve(process.env.VORN_SITE || '../../build-web/site');
  const run = {};
  before(async () => {
    run.server = await serve(root);
    run.browser = await launch();
  });
  after(async () => {
    await run.browser?.close();
    run.server?.close();
  });
  return run;
}

// A limit for a test on a loaded machine, which draws in software, slowly.
export const LONG = { timeout: 15 * 60 * 1000 };

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
export const DESKTOP = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };

// A page that keeps its console errors, and waits for the game's first level frame.
export async function open(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(url);
  await levelUp(page);
  return { page, errors };
}

// The game has run its start and shows a level.
export function levelUp(page) {
  return page.waitForFunction(() => window.Module && Module.calledRun && Module._vorn_has_level(), null,
    { timeout: 300000 });
}

// Waits for `count` of the page's own frames (the game steps once in each), however long they take.
export function frames(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const next = () => (--n <= 0 ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), count);
}

// What a screenshot shows, read back in a page of its own: its size, how much its brightness
// varies (a blank picture does not), sharp edges (a page's text and buttons), sky, and the
// strongly saturated pixels of each racer colour, as the desktop's window tests read theirs.
export async function look(browser, png) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (base64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${base64}`;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const { data, width, height } = context.getImageData(0, 0, image.width, image.height);
      const family = (r, g, b) => {
        const mx = Math.max(r, g, b) / 255, mn = Math.min(r, g, b) / 255, d = mx - mn;
        if (mx < 0.35 || d / mx < 0.8) return '';
        let h = mx === r / 255 ? ((g - b) / 255 / d) % 6 : mx === g / 255 ? (b - r) / 255 / d + 2 : (r - g) / 255 / d + 4;
        h *= 60;
        if (h < 0) h += 360;
        if (h < 15 || h >= 345) return 'red';
        if (h >= 45 && h < 70) return 'yellow';
        if (h >= 100 && h < 140) return 'green';
        if (h >= 170 && h < 200) return 'cyan';
        return '';
      };
      const hues = { red: 0, yellow: 0, green: 0, cyan: 0 };
      let sum = 0, squares = 0, edges = 0, sky = 0;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const i = (y * width + x) * 4, r = data[i], g = data[i + 1], b = data[i + 2];
          const brightness = (r + g + b) / 3;
          sum += brightness;
          squares += brightness * brightness;
          if (x + 1 < width && Math.abs(r - data[i + 4]) + Math.abs(g - data[i + 5]) + Math.abs(b - data[i + 6]) > 150) ++edges;
          if (b > 200 && b > r + 15 && g > 150) ++sky;
          const f = family(r, g, b);
          if (f) ++hues[f];
        }
      }
      const n = width * height, mean = sum / n;
      return { width, height, spread: Math.sqrt(squares / n - mean * mean), edges, sky: sky / n, hues };
    }, png.toString('base64'));
  } finally {
    await page.close();
  }
}
