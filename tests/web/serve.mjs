// Serves a folder until interrupted: node serve.mjs FOLDER HOST PORT.
import { networkInterfaces } from 'node:os';
import { resolve } from 'node:path';
import { serveFolder } from './browser.mjs';

const [folder, host = '127.0.0.1', port = '8080'] = process.argv.slice(2);
const server = await serveFolder(resolve(folder), { host, port: Number(port) });
const bound = server.address().port;
console.log(`Serving ${folder} at http://${host === '0.0.0.0' ? '127.0.0.1' : host}:${bound}/`);
if (host === '0.0.0.0') {
  for (const list of Object.values(networkInterfaces()))
    for (const a of list)
      if (a.family === 'IPv4' && !a.internal) console.log(`  on a phone on this network: http://${a.address}:${bound}/`);
}
console.log('Ctrl-C stops it.');
