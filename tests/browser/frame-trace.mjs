// Where a browser frame's time goes, printed and never checked: the game runs in headless
// Chromium on the phone (844x390 at 2x, SwiftShader) in the menu or the town, and over a few
// seconds this script takes
//   - the CPU time of every thread of Chromium's processes, from /proc (the software
//     rasterizer's own worker threads carry no trace events, so only /proc sees them), and
//   - a Chrome trace, from which each thread's busiest kinds of work are summed;
// both divided by the frames the game drew, so the figures read as milliseconds a frame.
//
//   node frame-trace.mjs --site DIR [--query ?quality=5] [--where town|menu] [--close-help] [--seconds 3]
//                        [--runs 1] [--trace out.json] [--top 8] [--scale 2]
//                        [--skip scene,shadow,interface,blit] [--attributes '{"stencil":false}']
//                        [--profile] [--busy-after-draw MS[,flush]]
//
// For taking the frame apart, without touching the game: --skip drops the draw calls of the 3D
// scene (every program but the interface's), of its shadow map alone (draws into a framebuffer
// with a depth attachment and no colour one, and copies of depth), of the interface (the program that samples the
// glyph atlas), or the colour copies (the scaled scene's stretch into the canvas), while all
// else the renderers do stays (without the copy, one pixel of the canvas is cleared instead, so
// the browser still reads it back and composites it); --attributes overrides the WebGL context
// attributes the game asks for; --scale sets the device pixel ratio (the canvas's backing size
// follows it); --profile samples the page's main thread by function.
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';

import { SiteServer } from './server.mjs';
import { PHONE, clock, launchChromium, openPage, sleep, tapElement, until, waitForGame } from './game.mjs';

const argv = process.argv.slice(2);
const option = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
const site = option('--site', null);
const query = option('--query', '');
const where = option('--where', 'town');
const seconds = Number(option('--seconds', '3'));
const traceFile = option('--trace', null);
const top = Number(option('--top', '8'));
const runs = Number(option('--runs', '1'));
const closeHelp = argv.includes('--close-help');
const skip = option('--skip', '').split(',').filter(Boolean);
const attributes = JSON.parse(option('--attributes', '{}'));
const profile = argv.includes('--profile');
const scale = Number(option('--scale', String(PHONE.deviceScaleFactor)));
if (!site) {
  console.error('frame-trace.mjs: --site DIR is needed');
  process.exit(2);
}

const TICK_MS = 10;  // /proc counts CPU time in clock ticks of 1/100 s on Linux

function read(path) {
  try {
    return readFileSync(path, 'utf8');
  } catch {
    return null;  // the thread or process ended
  }
}

// Every process under the browser's, with its Chromium type (browser, renderer, gpu-process...).
function chromiumProcesses(rootPid) {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const stat = read(`/proc/${name}/stat`);
    if (!stat) continue;
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(name), Number(fields[1]));
  }
  const found = new Map([[rootPid, 'node']]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of parents) {
      if (found.has(pid) || !found.has(parent)) continue;
      const command = (read(`/proc/${pid}/cmdline`) || '').split(/[\0 ]/);  // Chromium rewrites its title with spaces
      const type = command.find((arg) => arg.startsWith('--type='));
      const utility = command.find((arg) => arg.startsWith('--utility-sub-type='));
      found.set(pid, type ? type.slice(7) + (utility ? `:${utility.slice(19).split('.').pop()}` : '') : 'browser');
      grew = true;
    }
  }
  return found;
}

// CPU ticks of every thread, keyed "process type / thread name" (threads of one name summed).
function threadTicks(processes) {
  const ticks = new Map();
  for (const [pid, type] of processes) {
    let tasks = [];
    try {
      tasks = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    for (const tid of tasks) {
      const stat = read(`/proc/${pid}/task/${tid}/stat`);
      if (!stat) continue;
      // Numbered threads of one kind (SwiftShader's workers are Thread<00>, Thread<01>...) sum as one.
      const comm = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')).replace(/[0-9]+/g, 'N');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const used = Number(fields[11]) + Number(fields[12]);  // utime + stime
      const key = `${type} / ${comm}`;
      const entry = ticks.get(key) || { ticks: 0, threads: new Set() };
      entry.ticks += used;
      entry.threads.add(`${pid}/${tid}`);
      ticks.set(key, entry);
    }
  }
  return ticks;
}

// Sums each thread's trace slices by name: the time of the outermost ones (the thread's busy
// time) and, per name, the time spent in that kind of slice but not in the slices inside it.
function summariseTrace(events) {
  const names = new Map();  // "pid:tid" -> thread name
  const processNames = new Map();
  for (const event of events) {
    if (event.ph !== 'M') continue;
    if (event.name === 'thread_name') names.set(`${event.pid}:${event.tid}`, event.args.name);
    if (event.name === 'process_name') processNames.set(event.pid, event.args.name);
  }
  const threads = new Map();
  const slicesOf = (key) => {
    if (!threads.has(key)) threads.set(key, []);
    return threads.get(key);
  };
  const open = new Map();
  for (const event of events) {
    const key = `${event.pid}:${event.tid}`;
    if (event.ph === 'X' && event.dur !== undefined) {
      slicesOf(key).push({ name: event.name, start: event.ts, end: event.ts + event.dur });
    } else if (event.ph === 'B') {
      if (!open.has(key)) open.set(key, []);
      open.get(key).push(event);
    } else if (event.ph === 'E') {
      const begun = open.get(key)?.pop();
      if (begun) slicesOf(key).push({ name: begun.name, start: begun.ts, end: event.ts });
    }
  }
  const summary = [];
  for (const [key, slices] of threads) {
    slices.sort((a, b) => a.start - b.start || b.end - a.end);
    const self = new Map();
    const stack = [];
    let busy = 0;
    const close = (until) => {
      while (stack.length && stack[stack.length - 1].end <= until) {
        const done = stack.pop();
        self.set(done.name, (self.get(done.name) || 0) + done.end - done.start - done.children);
      }
    };
    for (const slice of slices) {
      close(slice.start);
      const parent = stack[stack.length - 1];
      if (parent) parent.children += Math.min(slice.end, parent.end) - slice.start;
      else busy += slice.end - slice.start;
      stack.push({ ...slice, end: parent ? Math.min(slice.end, parent.end) : slice.end, children: 0 });
    }
    close(Infinity);
    const pid = Number(key.split(':')[0]);
    summary.push({ thread: `${processNames.get(pid) || pid} / ${names.get(key) || key}`, busy, self });
  }
  return summary.sort((a, b) => b.busy - a.busy);
}

// Runs in the page before its own scripts.
function patchWebGl({ skip, attributes, busyAfterDraw }) {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, asked) {
    const context = getContext.call(this, type, type === 'webgl2' ? { ...asked, ...attributes } : asked);
    if (context && type === 'webgl2' && this.id === 'canvas') {
      window.sumvilleContextAttributes = context.getContextAttributes();
    }
    return context;
  };
  const gl = WebGL2RenderingContext.prototype;
  const interfacePrograms = new WeakSet();
  const shaderSources = new WeakMap();
  let current = null;
  const shaderSource = gl.shaderSource;
  gl.shaderSource = function (shader, text) {
    shaderSources.set(shader, text);
    return shaderSource.call(this, shader, text);
  };
  const attachShader = gl.attachShader;
  gl.attachShader = function (program, shader) {
    if (/uAtlas/.test(shaderSources.get(shader) || '')) interfacePrograms.add(program);
    return attachShader.call(this, program, shader);
  };
  const useProgram = gl.useProgram;
  gl.useProgram = function (program) {
    current = program;
    return useProgram.call(this, program);
  };
  // Framebuffers given a depth attachment and never a colour one hold the shadow map.
  const depthOnly = new Set();
  const withColour = new WeakSet();
  let drawTarget = null;
  const bound = new Map();  // target -> framebuffer
  const bindFramebuffer = gl.bindFramebuffer;
  gl.bindFramebuffer = function (target, framebuffer) {
    if (target !== this.READ_FRAMEBUFFER) drawTarget = framebuffer;
    bound.set(target === this.DRAW_FRAMEBUFFER ? this.FRAMEBUFFER : target, framebuffer);
    return bindFramebuffer.call(this, target, framebuffer);
  };
  for (const name of ['framebufferTexture2D', 'framebufferRenderbuffer']) {
    const attach = gl[name];
    gl[name] = function (target, attachment, ...rest) {
      const framebuffer = target === this.READ_FRAMEBUFFER ? bound.get(target) : drawTarget;
      if (framebuffer && attachment === this.DEPTH_ATTACHMENT && !withColour.has(framebuffer)) depthOnly.add(framebuffer);
      if (framebuffer && attachment === this.COLOR_ATTACHMENT0) {
        withColour.add(framebuffer);
        depthOnly.delete(framebuffer);
      }
      return attach.call(this, target, attachment, ...rest);
    };
  }
  const dropped = () => {
    if (current && interfacePrograms.has(current)) return skip.includes('interface');
    return skip.includes('scene') || (skip.includes('shadow') && depthOnly.has(drawTarget));
  };
  for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements']) {
    const draw = gl[name];
    gl[name] = function (...args) {
      if (!dropped()) draw.apply(this, args);
    };
  }
  // --busy-after-draw MS[,flush]: the CPU stays busy that long after the interface's draw (with a
  // flush first), for finding whether the rasterizer works meanwhile or only once the browser
  // reads the canvas back.
  if (busyAfterDraw) {
    const [ms, flush] = busyAfterDraw.split(',');
    const drawElements = gl.drawElements;
    gl.drawElements = function (...args) {
      const result = drawElements.apply(this, args);
      if (current && interfacePrograms.has(current)) {
        if (flush) this.flush();
        for (const end = performance.now() + Number(ms); performance.now() < end;);
      }
      return result;
    };
  }
  const blit = gl.blitFramebuffer;
  gl.blitFramebuffer = function (...args) {
    if (args[8] === this.DEPTH_BUFFER_BIT && skip.includes('shadow')) return undefined;
    if (!skip.includes('blit') || !(args[8] & this.COLOR_BUFFER_BIT)) return blit.apply(this, args);
    // One pixel still changes, so that the canvas is still read back and composited.
    this.enable(this.SCISSOR_TEST);
    this.scissor(0, 0, 1, 1);
    this.clear(this.COLOR_BUFFER_BIT);
    this.disable(this.SCISSOR_TEST);
    return undefined;
  };
}

const server = new SiteServer(site);
await server.start();
const browser = await launchChromium();
try {
  const { page, errors } = await openPage({ browser, server }, { ...PHONE, deviceScaleFactor: scale });
  await page.addInitScript(patchWebGl, { skip, attributes, busyAfterDraw: option('--busy-after-draw', '') });
  await page.goto(server.url + query);
  await waitForGame(page);
  await until(page, (s) => s.buttons.includes('Button_Play') && !s.panels.includes('Splash'), 'the menu');
  if (where === 'town') {
    await tapElement(page, 'Button_Play');
    const town = await until(page, (s) => s.scene === 'Town' && s.character, 'the town', 60000);
    // A first visit opens the town with its help card over the middle of the screen.
    if (closeHelp && town.buttons.includes('Button_CloseHelp')) {
      await tapElement(page, 'Button_CloseHelp');
      await until(page, (s) => !s.buttons.includes('Button_CloseHelp'), 'the help card to close');
    }
  }
  await sleep(4000);  // past the scene's first frames and the quality governor's first steps

  const quality = await page.evaluate(() => `${window.Module.quality} ${window.Module.qualityText || ''}`);
  const asked = await page.evaluate(() => JSON.stringify(window.sumvilleContextAttributes));
  const canvas = await page.evaluate(() => `${document.getElementById('canvas').width}x${document.getElementById('canvas').height}`);
  console.log(`${where}${closeHelp ? ' (help card closed)' : ''}${query ? ` ${query}` : ''}${skip.length ? `, without ${skip.join(', ')}` : ''}, canvas ${canvas}, ` +
              `quality ${quality}\n  context ${asked}`);
  const rates = [];
  for (let run = 1; run < runs; ++run) {
    const before = await clock(page);
    const start = Date.now();
    await sleep(seconds * 1000);
    const after = await clock(page);
    rates.push(((after.frames - before.frames) * 1000) / (Date.now() - start));
  }

  const cdp = await page.context().newCDPSession(page);
  const events = [];
  cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  const finished = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', {
    transferMode: 'ReportEvents',
    traceConfig: {
      recordMode: 'recordContinuously',
      includedCategories: ['devtools.timeline', 'toplevel', 'gpu', 'viz', 'cc', 'blink', 'v8.execute',
                           'disabled-by-default-gpu.service', 'disabled-by-default-gpu.decoder',
                           'disabled-by-default-devtools.timeline', 'disabled-by-default-viz.gpu_composite_time'],
    },
  });
  if (profile) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
    await cdp.send('Profiler.start');
  }
  const processes = chromiumProcesses(process.pid);  // this script's own children: its Chromium
  const before = threadTicks(processes);
  const clockBefore = await clock(page);
  const wallBefore = Date.now();
  await sleep(seconds * 1000);
  const clockAfter = await clock(page);

  const wall = Date.now() - wallBefore;
  const after = threadTicks(processes);
  const sampled = profile ? (await cdp.send('Profiler.stop')).profile : null;
  await cdp.send('Tracing.end');
  await finished;
  if (traceFile) writeFileSync(traceFile, JSON.stringify({ traceEvents: events }));

  const frames = Math.max(1, clockAfter.frames - clockBefore.frames);
  const perFrame = (ms) => (ms / frames).toFixed(2).padStart(7);
  rates.push((frames * 1000) / wall);
  const sorted = [...rates].sort((a, b) => a - b);
  console.log(`  frames a second: ${rates.map((r) => r.toFixed(1)).join(', ')} (median ${sorted[sorted.length >> 1].toFixed(1)}); ` +
              `traced: ${frames} frames in ${wall} ms, ${(wall / frames).toFixed(1)} ms a frame`);

  console.log('CPU time a frame, by thread (/proc), ms:');
  const used = [];
  for (const [key, entry] of after) {
    const delta = entry.ticks - (before.get(key)?.ticks || 0);
    if (delta > 0) used.push([key, delta * TICK_MS, entry.threads.size]);
  }
  used.sort((a, b) => b[1] - a[1]);
  let total = 0;
  for (const [key, ms, count] of used) {
    total += ms;
    if (ms / frames >= 0.2) console.log(`  ${perFrame(ms)}  ${key}${count > 1 ? ` (${count} threads)` : ''}`);
  }
  console.log(`  ${perFrame(total)}  all of Chromium`);

  console.log('trace, busy time a frame by thread (outermost slices), and what in it took longest:');
  for (const { thread, busy, self } of summariseTrace(events)) {
    if (busy / 1000 / frames < 0.2) continue;
    console.log(`  ${perFrame(busy / 1000)}  ${thread}`);
    const kinds = [...self].sort((a, b) => b[1] - a[1]).slice(0, top);
    for (const [name, us] of kinds) if (us / 1000 / frames >= 0.1) console.log(`           ${perFrame(us / 1000)}  ${name}`);
  }
  if (sampled) {
    // Self time by function from the samples (the wasm has no names: its functions show by index).
    const byId = new Map(sampled.nodes.map((node) => [node.id, node]));
    const self = new Map();
    for (let i = 0; i < sampled.samples.length; ++i) {
      const node = byId.get(sampled.samples[i]);
      const frame = node.callFrame;
      const name = `${frame.functionName || '(anonymous)'}${frame.url ? '' : ''}`;
      self.set(name, (self.get(name) || 0) + (sampled.timeDeltas[i] || 0));
    }
    const wasm = [...self].filter(([name]) => /^\$?[0-9]+$|wasm-function/.test(name)).reduce((sum, [, us]) => sum + us, 0);
    console.log(`main thread by function (sampled), ms a frame; wasm functions together: ${perFrame(wasm / 1000)}`);
    for (const [name, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 25)) {
      console.log(`  ${perFrame(us / 1000)}  ${name}`);
    }
  }
  if (errors.length) console.log(`(${errors.length} console errors: ${errors.slice(0, 3).join(' | ')})`);
} finally {
  await browser.close();
  await server.stop();
}
