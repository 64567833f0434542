// Tells which step of the page's start each long task is: loads the site in headless Chromium
// (a phone held upright, as Lighthouse's mobile run does), traces the start with the CPU sampled,
// and prints every main-thread task longer than --min milliseconds with the functions that ran
// longest inside it. Run by hand. The wasm's functions have names only in a build linked with
// --profiling-funcs, which a build folder of its own can hold:
//
//   NODE_PATH=/usr/share/nodejs cmake --preset web -B build/web-prof \
//     -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-Os --profiling-funcs"
//   NODE_PATH=/usr/share/nodejs cmake --build build/web-prof --target sumville_site
//   node start-tasks.mjs --site build/web-prof/site [--min MS] [--top N] [--throttle RATE] [--trace FILE]
//
// The sampling profiler slows calls between JavaScript and the wasm: the tasks come out longer
// than in a plain trace (the timer tasks of a Lighthouse report's trace are the figures to quote).
import { readFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { SiteServer } from './server.mjs';
import { launchChromium } from './game.mjs';

const argv = process.argv.slice(2);
const option = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
const site = option('--site', null);
if (!site) {
  console.error('start-tasks.mjs: --site DIR is needed');
  process.exit(2);
}
const minMs = Number(option('--min', '10'));
const top = Number(option('--top', '8'));
const tracePath = option('--trace', join(mkdtempSync(join(tmpdir(), 'sumville-trace-')), 'start.json'));

const server = new SiteServer(site, { gzip: true });
await server.start();
const browser = await launchChromium(['--use-gl=swiftshader']);
try {
  const context = await browser.newContext({ viewport: { width: 412, height: 823 }, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const throttle = Number(option('--throttle', '1'));
  if (throttle > 1) await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await browser.startTracing(page, {
    path: tracePath,
    categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'disabled-by-default-v8.cpu_profiler'],
  });
  await page.goto(server.url);
  await page.waitForTimeout(4000);  // upright, the page holds the frames: the start runs, no frame
  await browser.stopTracing();
} finally {
  await browser.close();
  await server.stop();
}

const events = JSON.parse(readFileSync(tracePath, 'utf8')).traceEvents;
const threadNames = new Map();
for (const e of events) if (e.name === 'thread_name') threadNames.set(`${e.pid}:${e.tid}`, e.args.name);
const perThread = new Map();
for (const e of events) {
  const key = `${e.pid}:${e.tid}`;
  if (threadNames.get(key) === 'CrRendererMain') perThread.set(key, (perThread.get(key) || 0) + 1);
}
const mainKey = [...perThread].sort((a, b) => b[1] - a[1])[0][0];
const onMain = (e) => `${e.pid}:${e.tid}` === mainKey;
const slices = events.filter((e) => onMain(e) && e.ph === 'X').sort((a, b) => a.ts - b.ts);

// The sampled stacks of the main thread (its Profile and ProfileChunk events share an id).
const nodes = new Map();
const samples = [];
const profiles = new Set();
let clock = 0;
for (const e of events) {
  if (e.name === 'Profile' && onMain(e)) {
    profiles.add(e.id);
    clock = e.args.data.startTime;
  } else if (e.name === 'ProfileChunk' && profiles.has(e.id)) {
    const profile = e.args.data.cpuProfile || {};
    for (const node of profile.nodes || []) nodes.set(node.id, node);
    const deltas = e.args.data.timeDeltas || [];
    (profile.samples || []).forEach((id, i) => {
      clock += deltas[i];
      samples.push([clock, id]);
    });
  }
}
for (const node of nodes.values()) for (const child of node.children || []) if (nodes.has(child)) nodes.get(child).parent = node.id;
// emscripten's glue between JavaScript and the wasm, and the start's own step function, are in
// every stack: left out, the step itself shows.
const glue = /^(wrapper|callUserCallback|js-to-wasm|wasm-to-js|invoke_\w+|dynCall_\w+|sv::WebApp::StartStep\(void\*\))( |:|$)|^\(anonymous\) \(sumville\.js\)$/;
const label = (node) => (node.callFrame.functionName || '(anonymous)') +
  (node.callFrame.url ? ` (${node.callFrame.url.replace(/^.*\//, '').replace(/\?.*/, '')})` : '');

const start = slices[0].ts;
for (const task of slices.filter((e) => (e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask') && e.dur > minMs * 1000)) {
  const end = task.ts + task.dur;
  const inside = slices.filter((e) => e !== task && e.ts >= task.ts && e.ts <= end && e.dur > 1000 &&
                                 /TimerFire|EvaluateScript|FireAnimationFrame|Commit|Layout|ParseHTML|XHR|wasm/.test(e.name));
  const kinds = [...new Set(inside.map((e) => e.name))].join(', ');
  console.log(`${((task.ts - start) / 1000).toFixed(0).padStart(6)} ms: a task of ${(task.dur / 1000).toFixed(1)} ms (${kinds || 'the browser'})`);
  const total = new Map();
  for (let i = 0; i < samples.length; ++i) {
    const [at, id] = samples[i];
    if (at < task.ts || at > end) continue;
    const weight = (i + 1 < samples.length ? samples[i + 1][0] : at) - at;
    const seen = new Set();
    for (let node = nodes.get(id); node; node = nodes.get(node.parent)) {
      const name = label(node);
      if (seen.has(name) || /^\((root|program|idle)\)$/.test(name) || glue.test(name)) continue;
      seen.add(name);
      total.set(name, (total.get(name) || 0) + weight);
    }
  }
  for (const [name, us] of [...total].sort((a, b) => b[1] - a[1]).slice(0, top))
    console.log(`          ${(us / 1000).toFixed(1).padStart(6)} ms  ${name.slice(0, 140)}`);
}
