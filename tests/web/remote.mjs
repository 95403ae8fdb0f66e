// Remote values in the browser build: the page's ?remote-config= address fetched with the
// desktop's limits. Each case loads the page against a loopback server of answers and waits for
// the console's remote-values line.
//
//   node tests/web/remote.mjs BUILD_WEB_FOLDER
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { Browser, serveFolder } from './browser.mjs';

const web = resolve(process.argv[2] || 'build/web');
if (!existsSync(join(web, 'index.html'))) {
  console.log(`FAIL no browser build in ${web} (make web, or make test, builds it)`);
  process.exit(1);
}

const json = (body) => (request, response) => {
  response.writeHead(200, { 'Content-Type': 'application/json' });
  response.end(body);
};
const routes = {
  '/values.json': json('{"AdDelay": 30}'),
  '/large.json': json(`{"padding": "${'x'.repeat(70 * 1024)}"}`),
  '/moved': (request, response) => {
    response.writeHead(302, { Location: '/values.json' });
    response.end();
  },
  // Answers nothing, ever.
  '/silent': () => {},
};
const server = await serveFolder(web, { routes });
const here = `http://127.0.0.1:${server.address().port}`;

// [what, remote address, what the console must say]
const kCases = [
  ['a document on this machine', `${here}/values.json`, /remote config: fetched 1 values from/],
  ['a redirect, not followed', `${here}/moved`, /remote config: fetch from .*moved" failed/],
  ['a body over 64 KiB', `${here}/large.json`, /failed: the body is larger than 65536 bytes/],
  ['plain http to another machine', 'http://example.invalid/values.json', /failed: the address must be https:\/\//],
  ['no answer within 10 s', `${here}/silent`, /failed: no answer within 10 s/],
];

let failures = 0;
const browser = await Browser.launch({ log: (line) => { if (process.env.VERBOSE) console.log(line); } });
try {
  // Remote values are asked for once the player has consented: consent first, kept in the save.
  await browser.navigate(`${here}/`);
  await browser.waitFor('typeof Module !== "undefined" && Module.lovelinesFrames > 5', 'the first frames', 30);
  await browser.tap(66, 427);
  await browser.tap(180, 480);
  await browser.waitFor('Module.lovelinesSaves > 0 && !Module.lovelinesSyncing', 'the consent to be saved');
  for (const [what, address, want] of kCases) {
    browser.console.length = 0;
    await browser.navigate(`${here}/?remote-config=${encodeURIComponent(address)}`);
    let line;
    try {
      line = await waitForLine(/remote config: (fetched|fetch from|using|no address)/, 20);
    } catch (error) {
      line = String(error);
    }
    if (want.test(line)) console.log(`ok   ${what}`);
    else {
      failures++;
      console.log(`FAIL ${what}: the console said "${line}", expected ${want}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}

async function waitForLine(pattern, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const line = browser.console.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() > end) return `nothing matching ${pattern} within ${seconds} s`;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}
console.log(failures ? `${failures} failure(s)` : 'passed');
process.exit(failures ? 1 : 0);
