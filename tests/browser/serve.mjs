// Serves the built site compressed, as a static host would, until stopped (scripts/lighthouse.sh).
// Prints the address on its first line.
//
//   node serve.mjs --site DIR
import { SiteServer } from './server.mjs';

const argv = process.argv.slice(2);
const site = argv.includes('--site') ? argv[argv.indexOf('--site') + 1] : null;
if (!site) {
  console.error('serve.mjs: --site DIR is needed');
  process.exit(2);
}
const server = new SiteServer(site, { gzip: true });
await server.start();
console.log(server.url);
const stop = async () => {
  await server.stop();
  process.exit(0);
};
process.on('SIGTERM', stop);
process.on('SIGINT', stop);
