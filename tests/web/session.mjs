// A player's first session in the browser build, in headless Chromium on a phone-sized page:
// consent, the synopsis, name entry, the reading settings (fast text, read aloud), chapter 1
// left by Escape and by the browser's back gesture, then a dozen taps through its lines and one
// of its choices, the page hidden (the story saves its place), and a reload that must come back
// with the same save: chapter, line, gems, name, language and consent, and the same line on
// screen; then a reload straight from the story, which must keep its line too. Then the stores
// that cannot be used: a damaged save and a browser that refuses its storage both start from
// defaults and say so in the console, the second on a wider screen of another density, where
// the game's canvas is letterboxed at the screen's own pixels. Each step's screenshot is
// checked for the colours expected at known places; the screenshots are kept in the output
// folder.
//
//   node tests/web/session.mjs BUILD_WEB_FOLDER [OUTPUT_FOLDER]
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { tmpdir } from 'node:os';
import { Browser, serveFolder, sleep } from './browser.mjs';

const web = resolve(process.argv[2] || 'build/web');
const out = resolve(process.argv[3] || join(tmpdir(), 'lovelines-web-session'));
mkdirSync(out, { recursive: true });
if (!existsSync(join(web, 'index.html'))) {
  console.log(`FAIL no browser build in ${web} (make web, or make test, builds it)`);
  process.exit(1);
}

// Where a point of the game's 1080 x 1920 canvas (origin top left) lies on the page, in device
// pixels: the canvas is letterboxed in the page at the screen's own density. On the first
// screen, 360 x 640 CSS pixels at 3 device pixels each, a canvas point is a device pixel.
function onPage([x, y]) {
  const w = browser.width * browser.scale, h = browser.height * browser.scale;
  const s = Math.min(w / 1080, h / 1920);
  return [(w - 1080 * s) / 2 + x * s, (h - 1920 * s) / 2 + y * s];
}

// Colours the screens show at known canvas points (not golden images): [x, y, [r, g, b], what].
const kLooks = {
  consent: [[237, 554, [244, 151, 180], 'the consent card\'s pink header'],
            [171, 1450, [253, 236, 239], 'the consent card\'s body'],
            [330, 1441, [244, 179, 198], 'the OK button, dimmed until the box is ticked']],
  accepted: [[330, 1441, [234, 109, 149], 'the OK button, lit']],
  synopsis: [[540, 900, [253, 241, 223], 'the synopsis scroll'],
             [800, 1540, [237, 123, 159], 'the Skip button']],
  name: [[700, 1046, [255, 255, 255], 'the name field'],
         [300, 1253, [234, 108, 148], 'the Confirm button']],
  home: [[775, 245, [234, 108, 148], 'chapter 1\'s Play button'],
         [30, 1800, [93, 43, 101], 'our own banner ad']],
  settings: [[264, 421, [243, 147, 178], 'the reading settings\' pink header'],
             [730, 698, [255, 247, 249], 'Fast, not chosen yet'],
             [580, 1157, [255, 247, 249], 'read aloud On, not chosen yet']],
  chosen: [[730, 698, [234, 108, 149], 'Fast, chosen'],
           [580, 1157, [234, 108, 149], 'read aloud On, chosen']],
  // The narrator's box is cream, a speaker's a pinkish white: both within reach of this.
  story: [[132, 1648, [253, 242, 236], 'the dialogue box'],
          [540, 1660, [253, 242, 236], 'the dialogue box'],
          [984, 87, [236, 111, 151], 'the pause button']],
  choice: [[200, 779, [255, 249, 250], 'the first choice button'],
           [200, 978, [255, 249, 250], 'the second choice button'],
           [540, 1700, [91, 87, 108], 'the street where the dialogue box was']],
};
const kTolerance = 28;
// Outside the game's canvas (the bars of a letterbox).
const kBar = [12, 10, 16];

let failures = 0;
let shots = 0;
const browser = await Browser.launch({ log: (line) => { if (process.env.VERBOSE) console.log(line); } });
// LOVELINES_WEB_ADDRESS: play the build as another static server serves it.
const server = process.env.LOVELINES_WEB_ADDRESS ? null : await serveFolder(web);
const address = process.env.LOVELINES_WEB_ADDRESS || `http://127.0.0.1:${server.address().port}/`;

function fail(message) {
  failures++;
  console.log(`FAIL ${message}`);
}

async function screenshot(name) {
  const { data } = await browser.send('Page.captureScreenshot', { format: 'png' });
  const file = join(out, `${String(++shots).padStart(2, '0')}-${name}.png`);
  writeFileSync(file, Buffer.from(data, 'base64'));
  return browser.screenshot();
}

function near(got, want) {
  return got.every((v, i) => Math.abs(v - want[i]) <= kTolerance);
}

function matches(image, [x, y, want]) {
  return near(image.pixel(...onPage([x, y])), want);
}

// Waits (up to `seconds`) for every expected colour of a look, then keeps its screenshot.
async function expectLook(name, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  let image;
  for (;;) {
    image = await browser.screenshot();
    if (kLooks[name].every((p) => matches(image, p))) break;
    if (Date.now() > end) {
      for (const p of kLooks[name])
        if (!matches(image, p))
          fail(`${name}: ${p[3]} at (${p[0]}, ${p[1]}) is ${image.pixel(...onPage(p))}, expected ${p[2]}`);
      break;
    }
    await sleep(150);
  }
  await screenshot(name);
  console.log(`ok   ${name}`);
  return image;
}

async function tapCanvas(x, y, options) {
  const [px, py] = onPage([x, y]);
  await browser.tap(px / browser.scale, py / browser.scale, options);
}

// The save as the page's file system holds it (what the browser's storage got or gave back),
// read with the sqlite3 program from a copy of the database and its journal.
async function readSave() {
  const files = await browser.evaluate(`(() => {
    const read = (name) => { try { return Array.from(FS.readFile('/save/' + name)); } catch (e) { return null; } };
    return { db: read('save.db'), wal: read('save.db-wal') };
  })()`);
  if (!files.db) return {};
  const copy = join(out, 'save-copy.db');
  writeFileSync(copy, Buffer.from(files.db));
  if (files.wal) writeFileSync(`${copy}-wal`, Buffer.from(files.wal));
  else writeFileSync(`${copy}-wal`, '');
  const rows = execFileSync('sqlite3', ['-separator', '\t', copy,
                            'SELECT key, coalesce(int_value, text_value) FROM prefs'])
      .toString().trim().split('\n').filter(Boolean);
  return Object.fromEntries(rows.map((r) => r.split('\t')));
}

// What the region of the dialogue box looks like: the line on screen, once fully typed.
function boxRegion(image) {
  const values = [];
  for (let y = 1400; y < 1720; y += 4)
    for (let x = 80; x < 1000; x += 4) values.push(...image.pixel(x, y));
  return values;
}

function sameRegion(a, b) {
  let differing = 0;
  for (let i = 0; i < a.length; i++) if (Math.abs(a[i] - b[i]) > kTolerance) differing++;
  return differing / a.length < 0.01;
}

async function startPage() {
  browser.console.length = 0;
  await browser.navigate(address);
  await browser.waitFor('typeof Module !== "undefined" && Module.lovelinesFrames > 5', 'the first frames', 30);
}

// How many times so far a text being typed came to its end, as the page counts them.
async function typingsEnded() {
  return browser.evaluate('Module.lovelinesTypingsEnded || 0');
}

// Waits for the story's line to be typed out: the dialogue box unchanged over a short while.
// With `endedBefore`, the count of typings ended before a tap, the line the tap starts must have
// been typed first: a wipe or a figure stepping in before the line can hold the box still
// for longer than three looks.
async function settledStory(endedBefore) {
  if (endedBefore !== undefined)
    await browser.waitFor(`(Module.lovelinesTypingsEnded || 0) > ${endedBefore}`, 'the line to be typed', 30);
  // Still over three looks in a row: on a loaded machine two looks can fall in one frame.
  let previous = boxRegion(await browser.screenshot());
  let still = 0;
  for (let i = 0; i < 60; i++) {
    await sleep(250);
    const region = boxRegion(await browser.screenshot());
    still = sameRegion(previous, region) ? still + 1 : 0;
    if (still >= 3) return expectLook('story');
    previous = region;
  }
  return expectLook('story');
}

function expectConsole(pattern, what) {
  if (browser.console.some((line) => pattern.test(line))) console.log(`ok   ${what}`);
  else fail(`the console never said ${what} (${pattern})`);
}

async function playChapterOne() {
  await expectLook('home');
  await tapCanvas(873, 245);
  await expectLook('story', 15);
}

try {
  console.log(`playing ${web} as served at ${address}`);
  await startPage();

  // First start: consent. The box by finger, OK by mouse: both ways in. The sound device is
  // open and, once the page has been touched, playing.
  await expectLook('consent');
  await tapCanvas(198, 1282);
  await expectLook('accepted');
  const sound = await browser.evaluate(
    'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "no sound device"');
  if (sound !== 'running') fail(`after the first tap the sound is ${sound}`);
  await tapCanvas(540, 1441, { mouse: true });

  await expectLook('synopsis');
  await tapCanvas(800, 1540);

  // Name entry: the field, the keyboard, Confirm.
  await expectLook('name');
  await tapCanvas(540, 1046);
  await browser.typeText('Mia');
  await sleep(300);
  await tapCanvas(540, 1253);

  // The reading settings from the home screen: fast text, read aloud on.
  await expectLook('home');
  await tapCanvas(300, 76);
  await expectLook('settings');
  await tapCanvas(730, 698);
  await tapCanvas(580, 1157);
  await expectLook('chosen');
  await tapCanvas(330, 1585);

  // Chapter 1 left by the back key (Escape), then by the browser's back gesture.
  await playChapterOne();
  await browser.key('Escape', 'Escape', 27);
  await playChapterOne();
  await browser.evaluate('history.back()');
  await playChapterOne();
  if (!(await browser.evaluate('Module.lovelinesSpoken > 0'))) fail('read aloud said nothing');

  // Taps on the dialogue box until the choice shows, each once the line before has been typed
  // out or a while has passed (a tap during a wipe does nothing): on a loaded machine the
  // game's clock runs slower than the wall's (a frame counts at most 0.1 s), so the taps wait
  // on the game rather than on a fixed pace.
  let choiceShown = false;
  const kMostTaps = 80;
  for (let taps = 0; taps < kMostTaps && !choiceShown; taps++) {
    const ended = await typingsEnded();
    await tapCanvas(540, 1600, { mouse: taps % 2 === 1 });
    const end = Date.now() + 5000;
    for (;;) {
      await sleep(150);
      const image = await browser.screenshot({ fraction: 1 / 3 });
      choiceShown = kLooks.choice.every((p) => matches(image, p));
      if (choiceShown || (await typingsEnded()) > ended || Date.now() > end) break;
    }
  }
  if (!choiceShown) fail(`chapter 1 showed no choice within ${kMostTaps} taps`);
  await expectLook('choice');
  await tapCanvas(540, 779);
  await expectLook('story');
  const endedBeforeTap = await typingsEnded();
  await tapCanvas(540, 1600);
  const before = await settledStory(endedBeforeTap);

  // The page goes to the background, as when the phone is locked: the story saves its place
  // and the save is written back to the browser's storage.
  const saves = await browser.evaluate('Module.lovelinesSaves');
  await browser.evaluate(`(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  await browser.waitFor(`Module.lovelinesSaves > ${saves} && !Module.lovelinesSyncing`, 'the save to reach the browser storage');
  const saved = await readSave();
  console.log(`saved: ${JSON.stringify(saved)}`);
  for (const key of ['CurrentSavedLevel', 'CurrentLineNumber', 'Total_Gems', 'TextSpeed'])
    if (saved[key] === undefined) fail(`the save has no ${key}`);
  expectConsole(/^analytics: Home$/, 'the analytics lines');

  // The reload: the same profile, so the same storage.
  await startPage();
  const kept = await readSave();
  for (const [key, value] of Object.entries(saved))
    if (kept[key] !== value) fail(`after the reload ${key} is ${kept[key]}, was ${value}`);
  if (Object.values(kept).indexOf('Mia') < 0) fail('the name Mia was not kept');
  console.log('ok   the save came back whole');
  await expectLook('synopsis');
  await tapCanvas(800, 1540);
  await playChapterOne();
  const after = await settledStory();
  if (!sameRegion(boxRegion(before), boxRegion(after)))
    fail('the story did not resume on the saved line (the dialogue box differs)');
  else console.log('ok   resumed on the saved line');
  const analytics = await browser.evaluate(
    'new TextDecoder().decode(FS.readFile("/save/analytics.jsonl")).split("\\n").filter(Boolean).length');
  if (!(analytics > 3)) fail(`the analytics file kept ${analytics} lines`);

  // A reload straight from the story, the page never hidden first (a desktop browser's reload
  // or a closed tab): the line on screen is kept all the same.
  const endedBeforeLastTap = await typingsEnded();
  await tapCanvas(540, 1600);
  const last = await settledStory(endedBeforeLastTap);
  await startPage();
  await expectLook('synopsis');
  await tapCanvas(800, 1540);
  await playChapterOne();
  if (!sameRegion(boxRegion(last), boxRegion(await settledStory())))
    fail('a reload from the story lost its line (the dialogue box differs)');
  else console.log('ok   a reload from the story kept its line');

  const errors = browser.console.filter((l) => /^exception:|Aborted|thread constructor failed/.test(l));
  for (const e of errors) fail(`the page reported: ${e}`);

  // A damaged save in the browser's storage: moved aside, the game starts from defaults. The
  // game's page is left first (it saves its place as it goes), then the save is damaged in
  // IndexedDB itself from another page of the site (one the server does not have), as a
  // browser's failing disk would.
  await browser.navigate(`${address}not-the-game`);
  await sleep(500);
  await browser.evaluate(`new Promise((done, failed) => {
    const open = indexedDB.open('/save');
    open.onerror = () => failed(open.error);
    open.onsuccess = () => {
      const files = open.result.transaction('FILE_DATA', 'readwrite');
      const store = files.objectStore('FILE_DATA');
      const junk = new TextEncoder().encode('this is not a database, it only has the name of one. '.repeat(100));
      store.put({ timestamp: new Date(), mode: 0o100644, contents: junk }, '/save/save.db');
      store.delete('/save/save.db-wal');
      files.oncomplete = () => done(true);
      files.onerror = () => failed(files.error);
    };
  })`);
  await startPage();
  await expectLook('consent');
  expectConsole(/save\.db is damaged.*moved it to/, 'that the damaged save was moved aside');

  // A browser that refuses its storage, on a wider screen at 2 device pixels a CSS pixel: the
  // canvas has the screen's own pixels, the game is letterboxed in it, and starts from defaults.
  await browser.setScreen(400, 640, 2);
  await browser.send('Page.addScriptToEvaluateOnNewDocument', { source: `
    Object.defineProperty(window, 'indexedDB', { value: { open() {
      throw new DOMException('storage is turned off', 'SecurityError'); } } });` });
  await startPage();
  const consent = await expectLook('consent');
  const canvas = await browser.evaluate('[Module.canvas.width, Module.canvas.height]');
  if (canvas[0] !== 800 || canvas[1] !== 1280) fail(`the canvas is ${canvas}, not 800 x 1280`);
  for (const [x, y] of [[10, 640], [790, 640]])
    if (!near(consent.pixel(x, y), kBar)) fail(`the letterbox at (${x}, ${y}) is ${consent.pixel(x, y)}`);
  expectConsole(/refused its storage: starting from defaults/, 'that the browser refused its storage');
} catch (error) {
  fail(error.stack || String(error));
} finally {
  await browser.close();
  server?.close();
}
console.log(failures ? `${failures} failure(s); screenshots in ${out}` : `passed; screenshots in ${out}`);
process.exit(failures ? 1 : 0);
