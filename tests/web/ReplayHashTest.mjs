// Races recorded by the desktop build replay to the same state hash in the wasm build under
// node: node ReplayHashTest.mjs DESKTOP_VORN WEB_BUILD_DIR. Exits 77 (skipped) where there
// is no emscripten or no configured browser build to bring up to date.
import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { promisify } from 'node:util';

const run = promisify(execFile);
const [vorn, webBuild] = process.argv.slice(2);
if (!vorn || !webBuild) {
  console.error('usage: node ReplayHashTest.mjs DESKTOP_VORN WEB_BUILD_DIR');
  process.exit(2);
}

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(77);
}

const onPath = (program) => {
  try {
    execFileSync('sh', ['-c', `command -v ${program}`], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
};
if (!onPath('emcc')) skip('emscripten is not installed (./dev web installs it)');
if (!fs.existsSync(path.join(webBuild, 'build.ninja')))
  skip(`no browser build is configured in ${webBuild} (./dev web --headless --version makes one)`);

// Debian's emscripten runs its tools with Debian's node modules.
const env = { ...process.env, NODE_PATH: process.env.NODE_PATH || '/usr/share/nodejs' };
execFileSync('cmake', ['--build', webBuild, '--target', 'vorn_node', '-j', process.env.VORN_JOBS || '3'], {
  env,
  stdio: ['ignore', 'ignore', 'inherit'],
});
const vornNode = path.join(webBuild, 'app', 'vorn_node.js');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorn-replay-hash-'));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

// Seeds whose races, three each, reach levels 1 to 3 and launch stacks of blocks: the loose
// blocks' flights and the bots' choices are where the two builds parted before.
const seeds = [4, 5, 6];

async function record(seed) {
  const dataDir = fs.mkdtempSync(path.join(scratch, `data-${seed}-`));
  const file = path.join(scratch, `seed-${seed}.replay`);
  const { stdout } = await run(vorn, ['--headless', '--autoplay', '--races', '3', '--seed', String(seed),
    '--data-dir', dataDir, '--record', file]);
  const hashes = [...stdout.matchAll(/^replay hash: ([0-9a-f]{16}) for (.+)$/gm)].map((m) => ({
    hash: m[1],
    file: m[2],
  }));
  assert.equal(hashes.length, 3, `seed ${seed}: three race files, one hash each, in:\n${stdout}`);
  return hashes;
}

async function replayOnNode(file) {
  try {
    const { stdout } = await run('node', ['--no-experimental-fetch', vornNode, '--replay', file], { env });
    return stdout;
  } catch (failed) {
    return `${failed.stdout}${failed.stderr}(exit ${failed.code})`;
  }
}

// Three at a time: others build and test on the same machine.
async function inTurns(items, work, width = 3) {
  const results = [];
  let next = 0;
  const lane = async () => {
    while (next < items.length) {
      const i = next++;
      results[i] = await work(items[i]);
    }
  };
  await Promise.all(Array.from({ length: width }, lane));
  return results;
}

test('desktop recordings replay to the same hash in the wasm build', async () => {
  const races = (await inTurns(seeds, record)).flat();
  const outputs = await inTurns(races, ({ file }) => replayOnNode(file));
  races.forEach(({ hash, file }, i) => {
    assert.match(outputs[i], new RegExp(`^replay hash: ${hash} \\(matches the recording\\)$`, 'm'),
      `${path.basename(file)} (desktop hash ${hash}) in the wasm build:\n${outputs[i]}`);
  });
});
