// Figures of the browser build in headless Chromium, printed and never checked (scripts/web-figures.sh):
// time to the first frame on a first visit and on a second one, frames a second in the menu and
// the town, and the wasm memory after a minute of play.
//
//   node figures.mjs --site DIR [--seconds N] [--query ?quality=N]

import { SiteServer } from './server.mjs';
import { PHONE, launchChromium, openPage, sleep, state, tapElement, until, waitForGame, clock } from './game.mjs';
import { answerChallenge, collectReward, steerTo, takeMission } from './play.mjs';

const argv = process.argv.slice(2);
const option = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
const site = option('--site', null);
const playSeconds = Number(option('--seconds', '60'));
const query = option('--query', '');  // e.g. ?quality=3 pins the renderer's quality level
if (!site) {
  console.error('figures.mjs: --site DIR is needed');
  process.exit(2);
}

const mib = (bytes) => `${(bytes / 1048576).toFixed(1)} MiB`;

// Frames drawn a second, and how many of the page's animation frames drew one (1.00 when every
// requestAnimationFrame callback drew a frame and no frame was drawn outside one).
async function rate(page, ms) {
  const count = () => page.evaluate(() => window.sumvilleAnimationFrames);
  const [before, beforeCalls] = [await clock(page), await count()];
  const start = Date.now();
  await sleep(ms);
  const [after, afterCalls] = [await clock(page), await count()];
  const frames = after.frames - before.frames;
  return { perSecond: (frames * 1000) / (Date.now() - start), perAnimationFrame: frames / Math.max(1, afterCalls - beforeCalls) };
}
const shown = (r) => `${r.perSecond.toFixed(1)} (${r.perAnimationFrame.toFixed(2)} drawn per animation frame)`;

const server = new SiteServer(site);
await server.start();
const browser = await launchChromium();
try {
  const session = await openPage({ browser, server }, PHONE);
  const { page } = session;
  await page.addInitScript(() => {
    const request = window.requestAnimationFrame;
    window.sumvilleAnimationFrames = 0;
    window.requestAnimationFrame = (callback) => request.call(window, (time) => {
      window.sumvilleAnimationFrames += 1;
      callback(time);
    });
  });
  await page.goto(server.url + query);
  await waitForGame(page);
  const cold = await page.evaluate(() => window.sumvilleFirstFrameMs);
  await page.reload();
  await waitForGame(page);
  const warm = await page.evaluate(() => window.sumvilleFirstFrameMs);
  console.log(`time to first frame, first visit:  ${cold.toFixed(0)} ms (from navigation, served from 127.0.0.1)`);
  console.log(`time to first frame, second visit: ${warm.toFixed(0)} ms`);

  await until(page, (s) => s.buttons.includes('Button_Play') && !s.panels.includes('Splash'), 'the menu');
  console.log(`frames a second, menu (${PHONE.viewport.width}x${PHONE.viewport.height} at 2x, SwiftShader): ${shown(await rate(page, 3000))}`);
  const atMenu = await page.evaluate(() => window.sumvilleMemory());
  await tapElement(page, 'Button_Play');
  await until(page, (s) => s.scene === 'Town' && s.character, 'the town', 60000);
  const inTown = await page.evaluate(() => window.sumvilleMemory());
  const quality = () => page.evaluate(() => `${window.Module.quality} ${window.Module.qualityText || ''}`);
  console.log(`frames a second, town, first 3 s: ${shown(await rate(page, 3000))} (quality ${await quality()})`);
  // The renderer adapts its quality to the frame rate: the figure is what it settles at.
  await sleep(8000);
  console.log(`frames a second, town, after 11 s: ${shown(await rate(page, 5000))} (quality ${await quality()})`);
  // So far with the help card a first visit opens over the town; then as the town is played.
  if ((await state(page)).buttons.includes('Button_CloseHelp')) {
    await tapElement(page, 'Button_CloseHelp');
    await until(page, (s) => !s.buttons.includes('Button_CloseHelp'), 'the help card to close');
    await sleep(3000);
    console.log(`frames a second, town, help card closed: ${shown(await rate(page, 5000))} (quality ${await quality()})`);
  }

  // A minute of play: walking from carrier to carrier on the stick and answering each challenge.
  const end = Date.now() + playSeconds * 1000;
  let missions = 0;
  while (Date.now() < end) {
    try {
      await steerTo(page, { timeout: Math.max(5000, end - Date.now()) });
      await takeMission(page);
      await answerChallenge(page);
      await collectReward(page);
      missions += 1;
    } catch (error) {
      if (Date.now() < end) console.log(`(play stopped early: ${error.message.split('\n')[0]})`);
      break;
    }
  }
  const played = await page.evaluate(() => window.sumvilleMemory());
  console.log(`wasm memory: ${mib(atMenu.heap)} (${mib(atMenu.in_use)} in use) in the menu, ` +
              `${mib(inTown.heap)} (${mib(inTown.in_use)} in use) in the town, ` +
              `${mib(played.heap)} (${mib(played.in_use)} in use) after ${playSeconds} s of play (${missions} challenges answered)`);
  const errors = session.errors.length;
  if (errors) console.log(`(${errors} console errors on the way: ${session.errors.slice(0, 3).join(' | ')})`);
} finally {
  await browser.close();
  await server.stop();
}
