// What the browser tests do with the game: open it on an emulated phone, read its state through
// the page's window.sumvilleState(), and touch it as a child would, with real touch events.
import { accessSync, constants } from 'node:fs';
import { writeFile } from 'node:fs/promises';
import { delimiter, join } from 'node:path';

import { chromium } from 'playwright-core';

import { colourCount, decodePng } from './png.mjs';

// A phone held sideways (an iPhone 12-sized screen, at twice the pixels).
export const PHONE = {
  viewport: { width: 844, height: 390 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
};

function findChromium() {
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error('no chromium on PATH: install Debian\'s chromium (scripts/deps.sh)');
}

// Debian's Chromium, headless. SwiftShader draws WebGL2 without a GPU; the rest keeps a run from
// reaching out.
export function launchChromium(extraArgs = []) {
  return chromium.launch({
    executablePath: findChromium(),
    args: ['--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--disable-quic', ...extraArgs],
  });
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

export function check(condition, message) {
  if (!condition) throw new Error(message);
}

// A fresh browser profile (its own localStorage and service workers) with one page, and every
// console error or uncaught page error it reports.
export async function openPage(env, contextOptions = PHONE) {
  const context = await env.browser.newContext(contextOptions);
  const page = await context.newPage();
  const errors = [];
  const log = [];
  page.on('console', (message) => {
    log.push(`${message.type()}: ${message.text()}`);
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
  return { context, page, errors, log, cdp: null };
}

// Waits until the game has drawn its first frame (or the page shows its error card).
export async function waitForGame(page, timeout = 60000) {
  await page.waitForFunction(() => document.body.classList.contains('running') ||
                                   document.body.classList.contains('failed'), null, { timeout });
  const failed = await page.evaluate(() => document.body.classList.contains('failed'));
  if (failed) {
    const text = await page.evaluate(() => document.getElementById('error').innerText);
    throw new Error(`the page shows its error card: ${text.replace(/\s+/g, ' ')}`);
  }
}

export const state = (page) => page.evaluate(() => window.sumvilleState());
export const clock = (page) => page.evaluate(() => window.sumvilleClock());
export const elementBox = (page, name) => page.evaluate((n) => window.sumvilleElementBox(n), name);
export const labelBox = (page, text) => page.evaluate((t) => window.sumvilleLabelBox(t), text);

// Polls the game's state until `test(state)` holds; the last state seen goes into the error.
export async function until(page, test, what, timeout = 30000) {
  const deadline = Date.now() + timeout;
  let last = null;
  for (;;) {
    last = await state(page);
    if (last && test(last)) return last;
    if (Date.now() > deadline) {
      const seen = last ? JSON.stringify({ scene: last.scene, panels: last.panels, buttons: last.buttons,
                                           character: last.character }) : 'no state';
      throw new Error(`timed out waiting for ${what}; last state ${seen}`);
    }
    await sleep(150);
  }
}

export function centre(box) {
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// A tap on the middle of the topmost element with that name, as a finger does it.
export async function tapElement(page, name) {
  const box = await elementBox(page, name);
  check(box, `nothing named ${name} is on screen`);
  const at = centre(box);
  await page.touchscreen.tap(at.x, at.y);
}

// Fingers on the screen through the DevTools protocol, which (unlike a plain tap) can hold,
// move and lift several fingers independently. Chromium reads a touchStart or touchMove as the
// fingers now down (it makes one touch event per finger that changed) and a touchEnd as the
// fingers that lift.
export class Fingers {
  static async on(page) {
    return new Fingers(await page.context().newCDPSession(page));
  }

  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();  // id -> {x, y}
  }

  async send(type, points) {
    const touchPoints = points.map(([id, at]) => ({ id, x: at.x, y: at.y, radiusX: 4, radiusY: 4, force: 1 }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async press(id, x, y) {
    this.down.set(id, { x, y });
    await this.send('touchStart', [...this.down]);
  }

  async move(id, x, y) {
    this.down.set(id, { x, y });
    await this.send('touchMove', [...this.down]);
  }

  async lift(id) {
    const at = this.down.get(id);
    this.down.delete(id);
    await this.send('touchEnd', [[id, at]]);
  }
}

// Saves a screenshot of the page as <shots>/<name>.png and returns it decoded.
export async function screenshot(env, page, name) {
  const buffer = await page.screenshot();
  await writeFile(join(env.shots, `${name}.png`), buffer);
  return decodePng(buffer);
}

// A frame the renderers drew has many colours; a blank, black or cleared canvas has one or two.
export function checkDrawn(png, what) {
  const colours = colourCount(png);
  check(colours > 40, `${what}: the screenshot has only ${colours} colours, so the game drew nothing`);
}
