// The browser build as a player first meets it: what the page downloads (each file as it is and
// compressed as a static host serves it), and the time from navigation to the first frame with
// pictures on a loopback server in headless Chromium, beside an empty page's first frame in the
// same browser (the browser's own floor). Each figure is judged against its goal.
//
//   node bench/web/start.mjs [BUILD_WEB_FOLDER] [LOADS]      (make web-bench)
import { readFileSync, readdirSync, writeFileSync, mkdtempSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { tmpdir } from 'node:os';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import { Browser, serveFolder } from '../../tests/web/browser.mjs';

const web = resolve(process.argv[2] || 'build/web');
const loads = Number(process.argv[3] || 5);
const kGoalBytes = 15 * 1000 * 1000;
const kGoalMs = 2000;

const mb = (n) => `${(n / 1e6).toFixed(2)} MB`;
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// What a page of ours downloads, file by file.
const files = readdirSync(web).filter((f) => /\.(html|js|wasm|data)$/.test(f)).sort();
const sizes = files.map((name) => {
  const bytes = readFileSync(join(web, name));
  return {
    name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length,
    brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  };
});
const total = sizes.reduce((t, s) => ({ raw: t.raw + s.raw, gzip: t.gzip + s.gzip, brotli: t.brotli + s.brotli }),
                           { raw: 0, gzip: 0, brotli: 0 });

// An empty page beside ours: its first animation frame is as fast as this browser draws anything.
const blank = mkdtempSync(join(tmpdir(), 'lovelines-blank-'));
writeFileSync(join(blank, 'index.html'), '<!doctype html><body><script>' +
  'requestAnimationFrame(() => { window.firstFrame = performance.now(); });</script></body>');

const browser = await Browser.launch();
const game = await serveFolder(web);
const empty = await serveFolder(blank);
// Every load downloads every file again, as a first visit does.
await browser.send('Network.enable');
await browser.send('Network.setCacheDisabled', { cacheDisabled: true });
const firstFrames = [], pictureFrames = [], blankFrames = [];
for (let i = 0; i < loads; i++) {
  await browser.navigate(`http://127.0.0.1:${empty.address().port}/`);
  blankFrames.push(await browser.waitFor('window.firstFrame', 'the empty page\'s first frame'));
  await browser.navigate(`http://127.0.0.1:${game.address().port}/`);
  pictureFrames.push(await browser.waitFor('typeof Module !== "undefined" && Module.lovelinesFirstPictureFrame',
                                           'the first frame with pictures', 30));
  firstFrames.push(await browser.evaluate('Module.lovelinesFirstFrame'));
}
await browser.close();
game.close();
empty.close();

const verdict = (value, goal) => (value <= goal ? 'ok' : 'miss');
console.log(`Lovelines in the browser: ${web}\n`);
console.log('| file | as built | gzip -9 | brotli 11 |');
console.log('|---|---|---|---|');
for (const s of sizes) console.log(`| ${s.name} | ${mb(s.raw)} | ${mb(s.gzip)} | ${mb(s.brotli)} |`);
console.log(`| all | ${mb(total.raw)} | ${mb(total.gzip)} | ${mb(total.brotli)} |\n`);
console.log(`| figure (median of ${loads} loads, loopback, no cache) | measured | goal | verdict |`);
console.log('|---|---|---|---|');
console.log(`| download, gzip as a static host serves it | ${mb(total.gzip)} | at most ${mb(kGoalBytes)} | ${verdict(total.gzip, kGoalBytes)} |`);
console.log(`| navigation to the first frame with pictures | ${median(pictureFrames).toFixed(0)} ms | within ${kGoalMs} ms | ${verdict(median(pictureFrames), kGoalMs)} |`);
console.log(`| navigation to the first frame of any kind | ${median(firstFrames).toFixed(0)} ms | | |`);
console.log(`| reference: an empty page's first frame | ${median(blankFrames).toFixed(0)} ms | | |`);
console.log(`\nall loads, first frame with pictures (ms): ${pictureFrames.map((t) => t.toFixed(0)).join(', ')}`);
