// A player's first session in the browser build, in headless Chromium on a phone-sized page:
// consent, the synopsis, name entry, chapter 1 chosen on the home screen, a dozen taps through
// its lines and one of its choices, the page hidden (the story saves its place), then a reload
// that must come back with the same save: chapter, line, gems, name, language and consent, and
// the same line on screen. Each step's screenshot is checked for the colours expected at known
// places; the screenshots are kept in the output folder.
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

// The page is 360 x 640 CSS pixels at 3 device pixels each: the game's 1080 x 1920 canvas fills
// it exactly, so a canvas point (origin top left) is a device pixel, and a third of it a CSS one.
const css = (x, y) => [x / 3, y / 3];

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
  // The narrator's box is cream, a speaker's a pinkish white: both within reach of this.
  story: [[132, 1648, [253, 242, 236], 'the dialogue box'],
          [540, 1660, [253, 242, 236], 'the dialogue box'],
          [984, 87, [236, 111, 151], 'the pause button']],
  choice: [[200, 779, [255, 249, 250], 'the first choice button'],
           [200, 978, [255, 249, 250], 'the second choice button'],
           [540, 1700, [91, 87, 108], 'the street where the dialogue box was']],
};
const kTolerance = 28;

let failures = 0;
let shots = 0;
const browser = await Browser.launch({ log: (line) => { if (process.env.VERBOSE) console.log(line); } });
const server = await serveFolder(web);
const address = `http://127.0.0.1:${server.address().port}/`;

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

function matches(image, [x, y, want]) {
  const got = image.pixel(x, y);
  return got.every((v, i) => Math.abs(v - want[i]) <= kTolerance);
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
          fail(`${name}: ${p[3]} at (${p[0]}, ${p[1]}) is ${image.pixel(p[0], p[1])}, expected ${p[2]}`);
      break;
    }
    await sleep(150);
  }
  await screenshot(name);
  console.log(`ok   ${name}`);
  return image;
}

async function tapCanvas(x, y, options) {
  await browser.tap(...css(x, y), options);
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
  const navigated = Date.now();
  await browser.navigate(address);
  await browser.waitFor('typeof Module !== "undefined" && Module.lovelinesFrames > 5', 'the first frames', 30);
  return Date.now() - navigated;
}

try {
  console.log(`serving ${web} at ${address}`);
  await startPage();

  // First start: consent. The box by finger, OK by mouse: both ways in.
  await expectLook('consent');
  await tapCanvas(198, 1282);
  await expectLook('accepted');
  await tapCanvas(540, 1441, { mouse: true });

  await expectLook('synopsis');
  await tapCanvas(800, 1540);

  // Name entry: the field, the keyboard, Confirm.
  await expectLook('name');
  await tapCanvas(540, 1046);
  await browser.typeText('Mia');
  await sleep(300);
  await tapCanvas(540, 1253);
  await sleep(1200);
  await screenshot('home');

  // Chapter 1's Play button on the home screen.
  await tapCanvas(873, 245);
  await expectLook('story', 15);

  // Taps on the dialogue box until the choice shows: a tap while a line is still being typed
  // does nothing, so a dozen or so of them land.
  let choiceShown = false;
  for (let taps = 0; taps < 80 && !choiceShown; taps++) {
    await sleep(900);
    const image = await browser.screenshot();
    if (kLooks.choice.every((p) => matches(image, p))) {
      choiceShown = true;
      break;
    }
    await tapCanvas(540, 1600, { mouse: taps % 2 === 1 });
  }
  if (!choiceShown) fail('chapter 1 showed no choice within 80 taps');
  await expectLook('choice');
  await tapCanvas(540, 779);
  await expectLook('story');
  await tapCanvas(540, 1600);
  await sleep(5000);
  const before = await expectLook('story');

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
  for (const key of ['CurrentSavedLevel', 'CurrentLineNumber', 'Total_Gems'])
    if (saved[key] === undefined) fail(`the save has no ${key}`);

  // The reload: the same profile, so the same storage.
  await startPage();
  const kept = await readSave();
  for (const [key, value] of Object.entries(saved))
    if (kept[key] !== value) fail(`after the reload ${key} is ${kept[key]}, was ${value}`);
  if (Object.values(kept).indexOf('Mia') < 0) fail('the name Mia was not kept');
  console.log('ok   the save came back whole');
  await expectLook('synopsis');
  await tapCanvas(800, 1540);
  await sleep(1500);
  await screenshot('home-again');
  await tapCanvas(873, 245);
  await expectLook('story', 15);
  await sleep(5000);
  const after = await expectLook('story');
  if (!sameRegion(boxRegion(before), boxRegion(after)))
    fail('the story did not resume on the saved line (the dialogue box differs)');
  else console.log('ok   resumed on the saved line');

  const errors = browser.console.filter((l) => /^exception:|Aborted|thread constructor failed/.test(l));
  for (const e of errors) fail(`the page reported: ${e}`);
} catch (error) {
  fail(error.stack || String(error));
} finally {
  await browser.close();
  server.close();
}
console.log(failures ? `${failures} failure(s); screenshots in ${out}` : `passed; screenshots in ${out}`);
process.exit(failures ? 1 : 0);
