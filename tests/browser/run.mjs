// Runs the browser tests: the built site (build/web/site) served on 127.0.0.1, Debian's Chromium
// driven by playwright-core, the game played on an emulated phone held sideways.
//
//   node run.mjs [--site DIR] [--shots DIR] [--only TEXT]
//
// --only runs the tests whose "group: test" name holds TEXT (in a sequential group, with the
// steps before them).
//
// Screenshots of each run go to --shots (build/web/browser-shots). The last line is always
// "N passed, N failed", which scripts/test.sh adds to its own count.
import { mkdir, rm } from 'node:fs/promises';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { SiteServer } from './server.mjs';
import { launchChromium } from './game.mjs';
import { suite } from './suite.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');

function readOptions(argv) {
  const options = { site: resolve(root, 'build/web/site'), shots: resolve(root, 'build/web/browser-shots'), only: '' };
  for (let i = 0; i < argv.length; ++i) {
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${argv[i]} needs a value`);
      return argv[++i];
    };
    if (argv[i] === '--site') options.site = resolve(value());
    else if (argv[i] === '--shots') options.shots = resolve(value());
    else if (argv[i] === '--only') options.only = value();
    else throw new Error(`unknown option ${argv[i]}`);
  }
  return options;
}

async function main() {
  let passed = 0;
  let failed = 0;
  const options = readOptions(process.argv.slice(2));
  await rm(options.shots, { recursive: true, force: true });
  await mkdir(options.shots, { recursive: true });

  const server = new SiteServer(options.site);
  await server.start();
  const browser = await launchChromium();
  const env = { browser, server, shots: options.shots, site: options.site };
  try {
    for (const group of suite) {
      const chosen = (test) => !options.only || `${group.name}: ${test.name}`.includes(options.only);
      let tests = group.tests.filter(chosen);
      if (tests.length === 0) continue;
      // In a sequential group each step starts where the one before left the game: a step picked
      // by --only brings the steps before it.
      if (group.sequential) tests = group.tests.slice(0, group.tests.indexOf(tests[tests.length - 1]) + 1);
      console.log(`\n${group.name}`);
      let fixture = null;
      let broken = null;  // the steps of a group build on one another: after a failure the rest cannot run
      try {
        fixture = group.setUp ? await group.setUp(env) : {};
      } catch (error) {
        broken = `setting up failed: ${error.message}`;
        console.log(`  set-up FAILED: ${error.stack || error}`);
      }
      for (const test of tests) {
        const started = Date.now();
        if (broken) {
          failed += 1;
          console.log(`  FAIL ${test.name} (not run: ${broken})`);
          continue;
        }
        try {
          await test.run(fixture, env);
          passed += 1;
          console.log(`  ok   ${test.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        } catch (error) {
          failed += 1;
          console.log(`  FAIL ${test.name}: ${error.stack || error}`);
          if (group.sequential) broken = `"${test.name}" failed`;
        }
      }
      if (group.tearDown && fixture) await group.tearDown(fixture).catch((error) => console.log(`  tear-down: ${error}`));
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  console.log(`\nScreenshots: ${options.shots}`);
  return { passed, failed };
}

main().then(
  ({ passed, failed }) => {
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed === 0 ? 0 : 1);
  },
  (error) => {
    console.log(`browser tests could not run: ${error.stack || error}`);
    console.log('0 passed, 1 failed');
    process.exit(1);
  });
