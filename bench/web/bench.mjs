// The browser build measured in Debian's headless Chromium with software WebGL (SwiftShader):
// node bench/web/bench.mjs SITE_DIR (./dev web --bench builds the site first). Not a test: it
// prints the figures (and writes them as JSON beside the site, bench.json) for docs/PERFORMANCE.md.
import fs from 'node:fs';
import path from 'node:path';
import { PHONE, frames, launch, levelUp, serve } from '../../web/test/site.mjs';

const site = path.resolve(process.argv[2] || 'build-web/site');
const RUNS = Number(process.env.VORN_BENCH_RUNS || 3);
const RACE_SECONDS = Number(process.env.VORN_BENCH_SECONDS || 10);
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const MB = 1024 * 1024;

// One cold visit in a new browser process: when the first level frame came (ms from
// navigation), what each part of the way took, and the bytes on the wire.
async function coldStart(url) {
  const browser = await launch();
  try {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const client = await context.newCDPSession(page);
    await client.send('Network.enable');
    const sizes = new Map();
    client.on('Network.loadingFinished', (e) => sizes.set(e.requestId, e.encodedDataLength));
    await page.goto(url);
    await levelUp(page);
    await page.waitForFunction(() => Module.vornStarted !== undefined, null, { timeout: 300000 });
    const timing = await page.evaluate(() => {
      const resources = performance.getEntriesByType('resource');
      const end = (name) => resources.find((r) => r.name.endsWith(name))?.responseEnd;
      const times = Module.vornStartTimes;
      return {
        firstLevelFrame: Module.vornStarted,
        downloaded: { js: end('vorn.js'), wasm: end('vorn.wasm'), data: end('vorn.data') },
        runtimeReady: times[0][0],
        mainDone: times[1] ? times[1][0] : null,
        stepsDone: times.find((t) => t[1] > 0.9)?.[0],  // 0.95 as the game passes it, a float
        // From the runtime's start to main's end (the window, the plan), then each step, then the
        // start scene's frames up to the level's first.
        spans: times.slice(1).map((t, i) => Math.round(t[0] - times[i][0])),
      };
    });
    return { ...timing, bytes: [...sizes.values()].reduce((a, b) => a + b, 0) };
  } finally {
    await browser.close();
  }
}

// A race under the pilot: frames a second over RACE_SECONDS of it, the ratio the canvas ended at,
// and the peak memory sampled through the load and the race (JS heap, array buffers, wasm memory).
async function race(url) {
  const browser = await launch();
  try {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const client = await context.newCDPSession(page);
    const peak = { heap: 0, buffers: 0, wasm: 0, sum: 0 };
    let sampling = true;
    const sample = async () => {
      while (sampling) {
        try {
          const heap = await client.send('Runtime.getHeapUsage');
          const wasm = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.buffer.byteLength : 0));
          peak.heap = Math.max(peak.heap, heap.usedSize);
          peak.buffers = Math.max(peak.buffers, heap.backingStorageSize || 0);
          peak.wasm = Math.max(peak.wasm, wasm);
          // Wasm memory is an array buffer too: counted once.
          peak.sum = Math.max(peak.sum, heap.usedSize + Math.max(heap.backingStorageSize || 0, wasm));
        } catch {
          // the page is between documents
        }
        await new Promise((resolve) => setTimeout(resolve, 200));
      }
    };
    const sampler = sample();
    await page.goto(url);
    await levelUp(page);
    await page.waitForFunction(() => Module._vorn_page() === 1, null, { timeout: 120000 });
    await frames(page, 60);
    const measured = await page.evaluate((seconds) => new Promise((resolve) => {
      // The game's own share of a frame: its main loop's callback, hooked before and after.
      const work = [];
      let began = 0;
      Module.preMainLoop = () => { began = performance.now(); };
      Module.postMainLoop = () => work.push(performance.now() - began);
      const spans = [];
      let last = performance.now();
      const started = last;
      const next = (now) => {
        spans.push(now - last);
        last = now;
        if (now - started < seconds * 1000) requestAnimationFrame(next);
        else resolve({ spans, work, seconds: (now - started) / 1000 });
      };
      requestAnimationFrame(next);
    }), RACE_SECONDS);
    const ratio = await page.evaluate(() => [window.devicePixelRatio, Module.canvas.width, Module.canvas.height]);
    sampling = false;
    await sampler;
    const spans = measured.spans.sort((a, b) => a - b);
    return {
      fps: measured.spans.length / measured.seconds,
      frameMs: { median: spans[spans.length >> 1], p95: spans[Math.floor(spans.length * 0.95)] },
      gameMs: median(measured.work),
      ratio: ratio[0],
      canvas: `${ratio[1]}x${ratio[2]}`,
      peakMB: { heap: peak.heap / MB, buffers: peak.buffers / MB, wasm: peak.wasm / MB, sum: peak.sum / MB },
    };
  } finally {
    await browser.close();
  }
}

const server = await serve(site, { gzip: true });
const results = { date: new Date().toISOString(), site, runs: RUNS };
try {
  const starts = [];
  for (let i = 0; i < RUNS; ++i) starts.push(await coldStart(server.url));
  results.start = starts;
  results.firstLevelFrameMs = median(starts.map((s) => s.firstLevelFrame));
  results.gzipBytes = median(starts.map((s) => s.bytes));
  results.raceAtRatio2 = await race(`${server.url}?autoplay=1&pixelratio=2&seed=3`);
  results.raceAtRatio1 = await race(`${server.url}?autoplay=1&pixelratio=1&seed=3`);
  results.raceAdaptive = await race(`${server.url}?autoplay=1&seed=3`);
} finally {
  server.close();
}

const out = path.join(path.dirname(site), 'bench.json');
fs.writeFileSync(out, `${JSON.stringify(results, null, 2)}\n`);
const r2 = results.raceAtRatio2, ra = results.raceAdaptive;
console.log(`first level frame from navigation, new browser: ${results.firstLevelFrameMs.toFixed(0)} ms (median of ${RUNS}; goal < 1500)`);
for (const s of results.start)
  console.log(`  js ${s.downloaded.js?.toFixed(0)} wasm ${s.downloaded.wasm?.toFixed(0)} data ${s.downloaded.data?.toFixed(0)} ` +
    `runtime ${s.runtimeReady.toFixed(0)} main ${s.mainDone?.toFixed(0)} steps ${s.stepsDone?.toFixed(0)} (spans ` +
    `${s.spans.join(' ')}) level ${s.firstLevelFrame.toFixed(0)} ms`);
console.log(`bytes transferred, gzip: ${(results.gzipBytes / MB).toFixed(2)} MB (goal < 4)`);
console.log(`race at 390x844, ratio 2 (${r2.canvas}): ${r2.fps.toFixed(1)} fps, frame median ${r2.frameMs.median.toFixed(1)} ms, p95 ${r2.frameMs.p95.toFixed(1)} ms (goal 60 fps)`);
for (const [name, r] of [['ratio 2', r2], ['ratio 1', results.raceAtRatio1], ['ratio adapting', ra]])
  console.log(`  ${name}: the game's own callback ${r.gameMs.toFixed(1)} ms of a ${r.frameMs.median.toFixed(1)} ms frame`);
console.log(`race, ratio 1 (${results.raceAtRatio1.canvas}): ${results.raceAtRatio1.fps.toFixed(1)} fps`);
console.log(`race, ratio adapting: ${ra.fps.toFixed(1)} fps at ratio ${ra.ratio} (${ra.canvas}), frame median ${ra.frameMs.median.toFixed(1)} ms`);
console.log(`peak memory: JS heap ${r2.peakMB.heap.toFixed(1)} MB, array buffers ${r2.peakMB.buffers.toFixed(1)} MB, wasm ${r2.peakMB.wasm.toFixed(1)} MB, ` +
  `heap + buffers ${r2.peakMB.sum.toFixed(1)} MB (goal < 128)`);
console.log(`written to ${out}`);
