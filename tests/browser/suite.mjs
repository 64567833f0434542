// The browser tests, in groups. A group's set-up opens what its steps share; in a sequential
// group each step starts where the one before left the game.
import {
  PHONE, Fingers, centre, check, checkDrawn, clock, elementBox, labelBox, openPage, screenshot, sleep, state,
  tapElement, until, waitForGame,
} from './game.mjs';
import { answerChallenge, collectReward, makeWalker, steerTo, takeChallengeOf, takeMission, TURN_RADIUS } from './play.mjs';
import { simulateWalk } from './walk-sim.mjs';
import { readCatalogue } from './catalogue.mjs';
import { gateAnswer } from './gate-words.mjs';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { SiteServer } from './server.mjs';

const noErrors = (session, when) =>
  check(session.errors.length === 0, `console errors ${when}:\n  ${session.errors.join('\n  ')}`);

const showing = (page, id) => page.evaluate((i) => getComputedStyle(document.getElementById(i)).display !== 'none', id);

// A fresh page of the game, loaded.
async function openGame(env, contextOptions = PHONE) {
  const session = await openPage(env, contextOptions);
  await session.page.goto(env.server.url);
  await waitForGame(session.page);
  return session;
}

async function atMenu(page) {
  return until(page, (s) => s.scene === 'StartMenu' && !s.panels.includes('Splash') && s.buttons.includes('Button_Play'),
               'the start menu after the splash');
}

// Frames drawn over a while: a running game draws some, a held one none.
async function framesOver(page, ms) {
  const before = await clock(page);
  await sleep(ms);
  const after = await clock(page);
  return { frames: after.frames - before.frames, seconds: after.seconds - before.seconds };
}

const firstVisit = {
  name: 'a first visit on a phone held sideways',
  sequential: true,
  async setUp(env) {
    return openPage(env);
  },
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'the page loads without a console error and the splash is drawn at the screen\'s pixel density',
      async run(session, env) {
        const { page } = session;
        await page.goto(env.server.url);
        await waitForGame(page);
        const first = await state(page);
        check(first.scene === 'StartMenu', `the game starts in ${first.scene}, not the start menu`);
        check(first.panels.includes('Splash'), `no splash at the start: panels ${first.panels}`);
        check(!(await showing(page, 'loading')), 'the loading card still shows after the first frame');
        check(!(await showing(page, 'turn')), 'the "turn your phone" card shows on a phone held sideways');
        const canvas = await page.evaluate(() => {
          const c = document.getElementById('canvas');
          const box = c.getBoundingClientRect();
          return { width: c.width, height: c.height, cssWidth: box.width, cssHeight: box.height,
                   scrolls: document.documentElement.scrollWidth > innerWidth ||
                            document.documentElement.scrollHeight > innerHeight,
                   touchAction: getComputedStyle(c).touchAction };
        });
        check(canvas.cssWidth === PHONE.viewport.width && canvas.cssHeight === PHONE.viewport.height,
              `the canvas covers ${canvas.cssWidth}x${canvas.cssHeight} CSS pixels, not the whole screen`);
        check(canvas.width === 2 * PHONE.viewport.width && canvas.height === 2 * PHONE.viewport.height,
              `the canvas draws ${canvas.width}x${canvas.height} pixels, not the screen's at 2x`);
        check(!canvas.scrolls, 'the page scrolls');
        check(canvas.touchAction === 'none', `the canvas lets the browser handle touches (touch-action ${canvas.touchAction})`);
        checkDrawn(await screenshot(env, page, '01-splash'), 'the splash');
        noErrors(session, 'while loading');
      },
    },
    {
      name: 'the menu follows the splash',
      async run(session, env) {
        await atMenu(session.page);
        checkDrawn(await screenshot(env, session.page, '02-menu'), 'the start menu');
      },
    },
    {
      name: 'a tap on Play reaches the town',
      async run(session, env) {
        const { page } = session;
        await tapElement(page, 'Button_Play');
        const town = await until(page, (s) => s.scene === 'Town' && s.character && s.carriers.length > 0,
                                 'the town with the character and mission carriers', 60000);
        session.moneyBefore = town.game_data.m_now_Money;
        await sleep(1000);  // the camera settles behind the character
        checkDrawn(await screenshot(env, page, '03-town'), 'the town');
      },
    },
    {
      name: 'the stick walks the character to a mission carrier, which gives a challenge that is answered',
      async run(session, env) {
        const { page } = session;
        const carrier = await steerTo(page);
        await screenshot(env, page, '04-at-carrier');
        const there = await state(page);
        // Take serves whichever carrier within reach the character found; more may stand there.
        const near = there.carriers.filter((c) => Math.hypot(c.position[0] - there.character[0],
                                                              c.position[2] - there.character[2]) < 2.5);
        const kind = await takeMission(page);
        check(near.some((c) => c.kind === kind),
              `a ${kind} challenge opened next to ${JSON.stringify(near)} (walked to the ${carrier.kind} ${carrier.name})`);
        await screenshot(env, page, '05-challenge');
        await answerChallenge(page);
        await screenshot(env, page, '06-result');
        const after = await collectReward(page);
        check(after.game_data.m_now_Money > session.moneyBefore,
              `the money stayed at ${after.game_data.m_now_Money} after a challenge answered right`);
        session.money = after.game_data.m_now_Money;
        await screenshot(env, page, '07-rewarded');
      },
    },
    {
      name: 'a reload keeps the money',
      async run(session, env) {
        const { page } = session;
        await page.reload();
        await waitForGame(page);
        const menu = await atMenu(page);
        check(menu.game_data.m_now_Money === session.money,
              `after the reload the money is ${menu.game_data.m_now_Money}, not ${session.money}`);
        check(menu.prefs.m_now_Money === session.money, `the saved preferences hold ${JSON.stringify(menu.prefs)}`);
        const stored = await page.evaluate(() => localStorage.getItem('sumville:m_now_Money'));
        check(stored === `i:${session.money}`, `localStorage holds ${stored} for the money`);
        await screenshot(env, page, '08-after-reload');
      },
    },
    {
      name: 'the whole visit logged no console error',
      async run(session) {
        noErrors(session, 'during the visit');
      },
    },
  ],
};

const upright = {
  name: 'a phone held upright',
  setUp: openGame,
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'asks to turn the phone and holds the game until it is turned back',
      async run(session, env) {
        const { page } = session;
        await page.setViewportSize({ width: PHONE.viewport.height, height: PHONE.viewport.width });
        await page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display !== 'none',
                                   null, { timeout: 5000 });
        await sleep(300);  // a frame that was under way when the phone turned
        const held = await framesOver(page, 1500);
        check(held.frames === 0 && held.seconds === 0,
              `the game went on under the card: ${held.frames} frames, ${held.seconds} s`);
        checkDrawn(await screenshot(env, page, '10-turn-your-phone'), 'the turn card');
        const text = await page.evaluate(() => document.getElementById('turn').innerText);
        check(/turn your phone sideways/i.test(text), `the card says "${text}"`);

        await page.setViewportSize(PHONE.viewport);
        await page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display === 'none',
                                   null, { timeout: 5000 });
        const running = await framesOver(page, 1000);
        check(running.frames > 0, 'the game did not go on once the phone was sideways again');
        const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
        check(size[0] === 1688 && size[1] === 780, `after turning back the canvas draws ${size}, not 1688x780`);
        noErrors(session, 'while turning');
      },
    },
  ],
};

const hiddenTab = {
  name: 'a hidden tab',
  setUp: openGame,
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'draws nothing and keeps game time still while hidden, then goes on without catching up',
      async run(session) {
        const { page } = session;
        // Headless pages are never hidden: the page is told it is, as a browser tells it.
        const setHidden = (hidden) => page.evaluate((h) => {
          Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
          Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
          document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
        await setHidden(true);
        await sleep(200);
        const hidden = await framesOver(page, 2000);
        check(hidden.frames === 0 && hidden.seconds === 0,
              `a hidden tab went on: ${hidden.frames} frames, ${hidden.seconds} game seconds`);
        const before = await clock(page);
        await setHidden(false);
        await page.waitForFunction((f) => window.sumvilleClock().frames >= f + 3, before.frames, { timeout: 10000 });
        const after = await clock(page);
        // No frame is longer than 0.1 s of game time; the 2 s spent hidden must not show up.
        const frames = after.frames - before.frames;
        check(after.seconds - before.seconds <= 0.1 * frames + 0.001,
              `${after.seconds - before.seconds} game seconds passed in ${frames} frames after the tab came back`);
        noErrors(session, 'around the hidden time');
      },
    },
    {
      name: 'a short visit to the town keeps its play time when the tab is hidden, and when the page goes',
      async run(session) {
        const { page } = session;
        // Saved every 30 s otherwise: these visits are shorter.
        const savedSeconds = () => page.evaluate(() => {
          const record = (localStorage.getItem('sumville:m_progress_Days') || 's:').slice(2);
          const days = record.split(';').filter((entry) => entry.trim() !== '');
          return days.length === 0 ? 0 : Number(days[days.length - 1].trim().split(/\s+/)[9]);
        });
        const playFor = async (gameSeconds) => {
          const start = (await clock(page)).seconds;
          await page.waitForFunction((s) => window.sumvilleClock().seconds >= s, start + gameSeconds, { timeout: 120000 });
        };
        await atMenu(page);
        await tapElement(page, 'Button_Play');
        await until(page, (s) => s.scene === 'Town' && s.character, 'the town', 60000);
        await playFor(4);
        check(await savedSeconds() === 0, 'play time was saved before the tab was hidden');
        await page.evaluate(() => {
          Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
          Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
          document.dispatchEvent(new Event('visibilitychange'));
        });
        const hidden = await savedSeconds();
        check(hidden >= 4 && hidden < 30, `a hidden tab saved ${hidden} s of a visit of more than 4 s`);
        await page.evaluate(() => {
          Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
          Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
          document.dispatchEvent(new Event('visibilitychange'));
        });
        await playFor(3);
        await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
        const gone = await savedSeconds();
        check(gone >= hidden + 3 && gone < hidden + 30, `the page going saved ${gone} s, after ${hidden} s and 3 s more`);
        noErrors(session, 'around the saves');
      },
    },
  ],
};

const offline = {
  name: 'offline',
  async setUp(env) {
    return openPage(env);
  },
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'after one visit the service worker starts the game with no network',
      async run(session, env) {
        const { page, context } = session;
        await page.goto(env.server.url);
        await waitForGame(page);
        const cached = await page.evaluate(async () => {
          await navigator.serviceWorker.ready;
          const names = await caches.keys();
          const keys = [];
          for (const name of names) for (const request of await (await caches.open(name)).keys()) keys.push(request.url);
          return { names, keys };
        });
        check(cached.names.length === 1 && /^sumville-[0-9a-f]{12}$/.test(cached.names[0]),
              `the caches are ${JSON.stringify(cached.names)}, not one cache named after the build`);
        for (const file of ['index.html', 'sumville.js', 'sumville.wasm', 'sumville.data', 'manifest.webmanifest', 'icon-512.png'])
          check(cached.keys.some((url) => new URL(url).pathname.endsWith('/' + file)), `${file} is not cached`);

        await context.setOffline(true);
        await env.server.stop();
        try {
          await page.reload();
          await waitForGame(page);
          await until(page, (s) => s.scene === 'StartMenu', 'the start menu, offline');
          checkDrawn(await screenshot(env, page, '11-offline'), 'the game started offline');
        } finally {
          await env.server.start();  // the same port: later groups keep their address
          await context.setOffline(false);
        }
        const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
        check(manifest.display === 'fullscreen' && manifest.orientation === 'landscape' &&
              manifest.icons.some((icon) => icon.sizes === '512x512') && manifest.icons.some((icon) => icon.sizes === '192x192'),
              `the manifest does not describe a full-screen landscape app with icons: ${JSON.stringify(manifest)}`);
        noErrors(session, 'offline');
      },
    },
    {
      name: 'a language file fetched on the first visit, before the worker was in charge, is kept and served offline',
      async run(session, env) {
        // A context of its own: a first visit, with no worker in charge of the page yet.
        const own = await openPage(env);
        const { page, context } = own;
        try {
          await page.goto(env.server.url);
          await waitForGame(page);
          const fetched = await page.evaluate(async () => (await fetch('lang/pl.texts')).ok);
          check(fetched, 'lang/pl.texts is not on the site');
          const kept = await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            for (let tries = 0; tries < 50; ++tries) {
              for (const name of await caches.keys()) {
                if (await (await caches.open(name)).match('lang/pl.texts')) return name;
              }
              await new Promise((resolve) => setTimeout(resolve, 100));
            }
            return null;
          });
          check(kept && /^sumville-[0-9a-f]{12}$/.test(kept), `lang/pl.texts is in no build's cache (${kept})`);

          await context.setOffline(true);
          await env.server.stop();
          try {
            await page.reload();
            await waitForGame(page);
            const magic = await page.evaluate(async () => {
              const response = await fetch('lang/pl.texts');
              return new TextDecoder().decode((await response.arrayBuffer()).slice(0, 4));
            });
            check(magic === 'SVTX', `offline, lang/pl.texts came back as "${magic}", not a texts table`);
          } finally {
            await env.server.start();
            await context.setOffline(false);
          }
          noErrors(own, 'a kept language file');
        } finally {
          await context.close();
        }
      },
    },
    {
      name: 'after an update the new build keeps the language files the old one kept, before it takes over',
      async run(session, env) {
        // A copy of the site on a server of its own, so that its worker can be "updated".
        const site = mkdtempSync(join(tmpdir(), 'sumville-update-'));
        cpSync(env.site, site, { recursive: true });
        const server = new SiteServer(site);
        await server.start();
        const own = await openPage(env);
        const { page, context } = own;
        try {
          await page.goto(server.url);
          await waitForGame(page);
          await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            await fetch('lang/de.texts');
          });
          const oldBuild = await page.evaluate(async () => (await caches.keys()).find((name) => name.startsWith('sumville-')));
          // The next build: another hash in the worker, which the browser finds on its update check.
          const worker = join(site, 'sw.js');
          writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const BUILD = '[0-9a-f]+'/, "const BUILD = '0123456789ab'"));
          const newCache = await page.evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            await registration.update();
            for (let tries = 0; tries < 100 && !registration.waiting; ++tries) {
              await new Promise((resolve) => setTimeout(resolve, 100));
            }
            const cache = await caches.open('sumville-0123456789ab');
            return { waiting: !!registration.waiting, de: !!(await cache.match('lang/de.texts')) };
          });
          check(newCache.waiting, 'the updated worker did not install beside the old one');
          check(newCache.de, 'the new build\'s cache lacks lang/de.texts, which the old build kept');
          check(oldBuild && oldBuild !== 'sumville-0123456789ab', `the old build's cache was ${oldBuild}`);
          noErrors(own, 'an update');
        } finally {
          await context.close();
          await server.stop();
          rmSync(site, { recursive: true, force: true });
        }
      },
    },
  ],
};

const lostContext = {
  name: 'a lost WebGL context',
  async setUp(env) {
    const session = await openPage(env);
    await session.page.goto(env.server.url);
    await waitForGame(session.page);
    await atMenu(session.page);
    return session;
  },
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'is waited out, and the game draws again once the browser gives it back',
      async run(session, env) {
        const { page } = session;
        await page.evaluate(() => {
          window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
          window.loseContext.loseContext();
        });
        await sleep(300);
        const lost = await framesOver(page, 1000);
        check(lost.frames === 0, `${lost.frames} frames were drawn without a context`);
        await page.evaluate(() => window.loseContext.restoreContext());
        await page.waitForFunction(() => window.sumvilleClock().frames > 0, null, { timeout: 10000 });
        const back = await framesOver(page, 1000);
        check(back.frames > 0, 'no frame was drawn after the context came back');
        checkDrawn(await screenshot(env, page, '12-context-restored'), 'the menu after the context came back');
        noErrors(session, 'around the lost context');
      },
    },
  ],
};

const noWebgl2 = {
  name: 'a browser without WebGL2',
  async setUp(env) {
    const session = await openPage(env);
    await session.context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    return session;
  },
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'shows a card saying so and downloads nothing of the game',
      async run(session, env) {
        const { page } = session;
        const asked = env.server.requests.length;
        await page.goto(env.server.url);
        await page.waitForFunction(() => document.body.classList.contains('failed'), null, { timeout: 10000 });
        check(await showing(page, 'error'), 'the error card is hidden');
        check(!(await showing(page, 'loading')), 'the loading card still shows');
        const text = await page.evaluate(() => document.getElementById('error').innerText);
        check(/WebGL/.test(text), `the error card does not name what is missing: "${text}"`);
        const fetched = env.server.requests.slice(asked).filter((path) => /sumville\.(js|wasm|data)$/.test(path));
        check(fetched.length === 0, `the game was downloaded anyway: ${fetched}`);
        await screenshot(env, page, '13-no-webgl2');
      },
    },
  ],
};

const lostDownload = {
  name: 'a download that fails',
  async setUp(env) {
    return openPage(env);
  },
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'shows a card that asks to check the connection instead of loading for ever',
      async run(session, env) {
        const { page, context } = session;
        for (const file of ['sumville.data', 'sumville.wasm']) {
          await context.route(`**/${file}*`, (route) => route.abort('internetdisconnected'));
          await page.goto(env.server.url);
          await page.waitForFunction(() => document.body.classList.contains('failed'), null, { timeout: 15000 });
          const text = await page.evaluate(() => document.getElementById('error').innerText);
          check(/could not be loaded/i.test(text), `without ${file} the card says "${text.replace(/\s+/g, ' ')}"`);
          check(!(await showing(page, 'loading')), `without ${file} the loading card still shows`);
          await context.unroute(`**/${file}*`);
        }
        await screenshot(env, page, '16-download-failed');
      },
    },
  ],
};

const desktop = {
  name: 'a desktop browser',
  async setUp(env) {
    const session = await openPage(env, { viewport: { width: 1280, height: 720 } });
    await session.page.goto(env.server.url);
    await waitForGame(session.page);
    await atMenu(session.page);
    return session;
  },
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'a mouse click on Play reaches the town and the arrow keys walk the character',
      async run(session, env) {
        const { page } = session;
        const play = centre(await elementBox(page, 'Button_Play'));
        await page.mouse.click(play.x, play.y);
        await until(page, (s) => s.scene === 'Town' && s.buttons.includes('Button_CloseHelp'), 'the town after a click', 60000);
        // The first visit's help covers the stick, and the keys push the stick.
        const close = centre(await elementBox(page, 'Button_CloseHelp'));
        await page.mouse.click(close.x, close.y);
        const town = await until(page, (s) => !s.buttons.includes('Button_CloseHelp'), 'the help to close after a click');
        await page.keyboard.down('ArrowUp');
        await sleep(1500);
        await page.keyboard.up('ArrowUp');
        const walked = await state(page);
        const [x0, , z0] = town.character;
        const [x1, , z1] = walked.character;
        check(Math.hypot(x1 - x0, z1 - z0) > 1, `the character stayed at ${town.character} with the up arrow held`);
        await sleep(500);
        const rest = await state(page);
        check(Math.hypot(rest.character[0] - x1, rest.character[2] - z1) < 1.5,
              'the character kept walking after the arrow was let go');
        checkDrawn(await screenshot(env, page, '14-desktop-town'), 'the town on a desktop');
        noErrors(session, 'on the desktop');
      },
    },
  ],
};

const twoFingers = {
  name: 'two fingers at once',
  async setUp(env) {
    const session = await openPage(env);
    await session.page.goto(env.server.url);
    await waitForGame(session.page);
    await atMenu(session.page);
    await tapElement(session.page, 'Button_Play');
    await until(session.page, (s) => s.scene === 'Town' && s.buttons.includes('Button_CloseHelp'), 'the town', 60000);
    await tapElement(session.page, 'Button_CloseHelp');
    await until(session.page, (s) => !s.buttons.includes('Button_CloseHelp'), 'the help panel to close');
    session.fingers = await Fingers.on(session.page);
    return session;
  },
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'one finger walks on the stick while another taps pause, which stops the walk',
      async run(session, env) {
        const { page, fingers } = session;
        const stick = centre(await elementBox(page, 'Joystick'));
        const pause = centre(await elementBox(page, 'Button_Pause'));
        const reach = (await elementBox(page, 'Joystick')).width * 0.45;
        const start = (await state(page)).character;
        await fingers.press(1, stick.x, stick.y);
        await fingers.move(1, stick.x, stick.y - reach);
        await until(page, (s) => Math.hypot(s.character[0] - start[0], s.character[2] - start[2]) > 1,
                                    'the character to walk on the stick', 15000);
        await fingers.press(2, pause.x, pause.y);
        await fingers.lift(2);
        const paused = await until(page, (s) => s.time_scale === 0, 'the pause from the second finger', 10000);
        await screenshot(env, page, '15-two-fingers-paused');
        // Paused, the first finger still on the stick moves nothing.
        await sleep(1000);
        const still = await state(page);
        check(still.character.every((v, i) => v === paused.character[i]),
              `the character moved while paused: ${paused.character} -> ${still.character}`);
        await fingers.lift(1);
        noErrors(session, 'with two fingers');
      },
    },
  ],
};

// The page's speech and buzzes are stood in for before it loads, so the test sees what the game
// asked for: headless Chromium has no voices and no vibrator. The device's voices are the
// language tags given (an English one unless told), and every sentence is kept with the tag
// and the voice it was asked in.
function recordSpeechAndBuzzes(voiceTags) {
  window.__said = [];
  window.__saidIn = [];
  window.__buzzes = [];
  const voices = (voiceTags || ['en-US']).map((lang, i) => (
    { lang, name: `Test ${lang}`, default: i === 0, localService: true, voiceURI: `test-${lang}` }));
  const synth = {
    speaking: false, pending: false, paused: false,
    getVoices: () => voices,
    speak: (utterance) => {
      window.__said.push(utterance.text);
      window.__saidIn.push({ lang: utterance.lang, voice: utterance.voice ? utterance.voice.lang : null });
    },
    cancel: () => {}, pause: () => {}, resume: () => {},
    addEventListener: () => {}, removeEventListener: () => {},
  };
  Object.defineProperty(window, 'speechSynthesis', { configurable: true, get: () => synth });
  // Chromium's own utterance takes only its own voices: this one keeps whichever it is given.
  window.SpeechSynthesisUtterance = class {
    constructor(text) {
      Object.assign(this, { text, lang: '', voice: null, volume: 1, rate: 1, pitch: 1 });
    }
  };
  Object.defineProperty(navigator, 'vibrate', { configurable: true, value: (pattern) => { window.__buzzes.push(pattern); return true; } });
  // Headless Chromium lets any page play at once; a phone's browser starts Web Audio suspended
  // until the page is touched, which the game must handle. So here it starts suspended too.
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...options) {
      super(...options);
      this.suspend();
    }
  };
}

// A device whose voices speak other languages than the game's: no voice to read with, so no
// speaker buttons and nothing said; with one of the game's language among them, that one reads.
const voicesOfOtherLanguages = {
  name: 'the voice of the game\'s language',
  tests: [
    {
      name: 'no speaker buttons when the device has no voice for the language, and its voice when it has one',
      async run(_session, env) {
        for (const [voices, speaks] of [[['pl-PL', 'de-DE'], false], [['pl-PL', 'en-GB'], true]]) {
          const session = await openPage(env);
          try {
            const { page } = session;
            await page.addInitScript(recordSpeechAndBuzzes, voices);
            await page.goto(env.server.url);
            await waitForGame(page);
            await atMenu(page);
            await sleep(1000);  // a first start would read its age question by now
            await tapElement(page, 'Button_Play');
            const town = await until(page, (s) => s.scene === 'Town' && s.buttons.includes('Button_CloseHelp'),
                                     'the town\'s help', 60000);
            const asked = await page.evaluate(() => window.__saidIn.slice());
            if (speaks) {
              check(town.buttons.includes('Button_Speak'), `voices ${voices}: the help has no speaker button`);
              check(asked.length === 1 && asked[0].lang === 'en' && asked[0].voice === 'en-GB',
                    `voices ${voices}: the page was asked ${JSON.stringify(asked)}`);
            } else {
              check(!town.buttons.includes('Button_Speak'), `voices ${voices}: the help shows a speaker button`);
              check(asked.length === 0, `voices ${voices}: the page was asked ${JSON.stringify(asked)}`);
            }
            noErrors(session, `with voices ${voices}`);
          } finally {
            await session.context.close();
          }
        }
      },
    },
  ],
};

const audioState = (page) => page.evaluate(() => window.Module.sumvilleAudio && window.Module.sumvilleAudio.ctx.state);
async function audioUntil(page, wanted, what) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const now = await audioState(page);
    if (now === wanted) return;
    if (Date.now() > deadline) throw new Error(`Web Audio is ${now}, not ${wanted}, ${what}`);
    await sleep(100);
  }
}

const sound = {
  name: 'sound and the voice',
  sequential: true,
  async setUp(env) {
    const session = await openPage(env);
    await session.page.addInitScript(recordSpeechAndBuzzes);
    await session.page.goto(env.server.url);
    await waitForGame(session.page);
    return session;
  },
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'Web Audio waits for the first tap, then runs, and holds while hidden or upright',
      async run(session) {
        const { page } = session;
        // The sound device is made at the first tap: before it there is none, or it is suspended.
        const untouched = await audioState(page);
        check(!untouched || untouched === 'suspended', `before any tap Web Audio is ${untouched}`);
        await page.touchscreen.tap(20, 20);
        await audioUntil(page, 'running', 'after the first tap');
        const setHidden = (hidden) => page.evaluate((h) => {
          Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
          Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
          document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
        await setHidden(true);
        await audioUntil(page, 'suspended', 'while the tab is hidden');
        await setHidden(false);
        await audioUntil(page, 'running', 'after the tab came back');
        await page.evaluate(() => { window.Module.holdFrames = true; });
        await audioUntil(page, 'suspended', 'while the page holds the game (the phone upright)');
        await page.evaluate(() => { window.Module.holdFrames = false; });
        await audioUntil(page, 'running', 'after the phone is turned back');
        noErrors(session, 'around the sound');
      },
    },
    {
      name: 'the speaker buttons read the help and the question aloud in words, and answers buzz',
      async run(session, env) {
        const { page } = session;
        await atMenu(page);
        // A first start reads its age question aloud by itself; the dump tells it once.
        const deadline = Date.now() + 5000;
        while (Date.now() < deadline && (await page.evaluate(() => window.__said.length)) === 0) await sleep(50);
        const asked = await page.evaluate(() => window.__said.slice());
        check(asked.length === 1 && asked[0] === 'How old are you?', `the first start's card said ${JSON.stringify(asked)}`);
        await state(page);
        await page.evaluate(() => { window.__said.length = 0; });
        await tapElement(page, 'Button_Play');
        await until(page, (s) => s.scene === 'Town' && s.buttons.includes('Button_CloseHelp'), 'the town\'s help', 60000);
        await tapElement(page, 'Button_Speak');  // the topmost: the help's last line
        await sleep(300);
        const help = await page.evaluate(() => window.__said.slice());
        check(help.length === 1 && help[0] === 'The map shows the whole town.', `the help's speaker said ${JSON.stringify(help)}`);
        const spoken = JSON.stringify((await state(page)).spoken);
        check(spoken === JSON.stringify([{ text: help[0], language: 'en' }]), `the dump's spoken was ${spoken}`);
        await steerTo(page);
        await takeMission(page);
        const question = await until(page, (s) => s.challenge && s.challenge.question !== '', 'the first question');
        await tapElement(page, 'Button_Speak');
        await sleep(300);
        const said = await page.evaluate(() => window.__said.slice());
        check(said.length === 2, `the question's speaker said ${JSON.stringify(said)}`);
        check(!/[0-9+*:/()]/.test(said[1]) && said[1].split(' ').length >= 3,
              `"${question.challenge.question}" was read as "${said[1]}", not in words`);
        // Asked in the game's language tag, with the device's voice of that language.
        const saidIn = await page.evaluate(() => window.__saidIn.slice());
        check(saidIn.every((u) => u.lang === 'en' && u.voice === 'en-US'), `the page was asked ${JSON.stringify(saidIn)}`);
        await screenshot(env, page, '17-speaker');
        await answerChallenge(page);
        const buzzes = await page.evaluate(() => window.__buzzes.slice());
        check(buzzes.length === 3, `three answers gave ${buzzes.length} buzzes: ${JSON.stringify(buzzes)}`);
        noErrors(session, 'while speaking');
      },
    },
    {
      name: 'a missed question\'s See how picture is read aloud step by step',
      async run(session, env) {
        const { page } = session;
        await tapElement(page, 'Button_Close');
        await until(page, (t) => !t.panels.includes('ResultPanel'), 'the result panel to close');
        await steerTo(page);
        await takeMission(page);
        // The first question wrong (another option, or the right keys with the last digit twice), the rest right.
        for (let question = 0; question < 3; ++question) {
          const s = await until(page, (t) => t.challenge && t.challenge.right.length > 0 &&
                                             t.challenge.marks.filter((m) => m !== '').length === question,
                                `question ${question + 1}`);
          const { options, right } = s.challenge;
          let taps = right;
          if (question === 0) {
            const other = options.find((o) => !right.includes(o.button));
            taps = other ? [other.button] : [...right.slice(0, -1), right[right.length - 2], right[right.length - 1]];
          }
          for (const button of taps) {
            await tapElement(page, button);
            await sleep(50);
          }
          await sleep(1500);
        }
        const result = await until(page, (t) => t.buttons.includes('Button_SeeHow_0'), 'a See how button', 15000);
        check(!result.buttons.includes('Button_SeeHow_1'), 'one question was missed, but more are listed');
        const before = (await page.evaluate(() => window.__said.slice())).length;
        await tapElement(page, 'Button_SeeHow_0');
        const opened = await until(page, (t) => t.panels.includes('SeeHow'), 'the See how screen');
        const words = [opened.labels.Text_SeeHow_Words];
        while ((await state(page)).buttons.includes('Button_SeeHow_Next')) {
          await tapElement(page, 'Button_SeeHow_Next');
          await sleep(200);
          words.push((await state(page)).labels.Text_SeeHow_Words);
        }
        await sleep(300);
        const said = (await page.evaluate(() => window.__said.slice())).slice(before);
        const expected = words.map((w) => w.replace(/\n/g, ' '));
        check(JSON.stringify(said) === JSON.stringify(expected),
              `See how said ${JSON.stringify(said)}, but its steps read ${JSON.stringify(expected)}`);
        await screenshot(env, page, '18-see-how');
        await tapElement(page, 'Button_SeeHow_Close');
        await until(page, (t) => !t.panels.includes('SeeHow') && t.panels.includes('ResultPanel'), 'the result panel again');
        noErrors(session, 'while showing how');
      },
    },
  ],
};

const twoTabs = {
  name: 'two tabs of the game',
  async setUp(env) {
    return openPage(env);
  },
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'the second tab shows a card instead of a second game, and plays once the first is closed',
      async run(session, env) {
        const { page, context } = session;
        await page.goto(env.server.url);
        await waitForGame(page);
        const second = await context.newPage();
        await second.goto(env.server.url);
        await second.waitForFunction(() => document.body.classList.contains('elsewhere'), null, { timeout: 20000 });
        check(await showing(second, 'elsewhere'), 'the "open in another tab" card is not shown');
        const loaded = await second.evaluate(() => Boolean(document.querySelector('script[src^="sumville.js"]')));
        check(!loaded, 'the second tab started the game as well');
        await screenshot(env, second, '16-second-tab');
        check((await clock(page)).frames > 0, 'the first tab stopped playing');
        await page.close();
        await second.click('#elsewhere-retry');
        await waitForGame(second);
        check(!(await showing(second, 'elsewhere')), 'the card stays after the game started');
        await second.close();
      },
    },
    {
      name: '"Play here instead" hands the game back and forth without losing a coin',
      async run(session, env) {
        const { context } = session;
        // Every localStorage write, with the tab that made it.
        const writes = [];
        await context.exposeBinding('sumvilleWrote', ({ page }, name) => writes.push({ page, name }));
        await context.addInitScript(() => {
          const setItem = Storage.prototype.setItem;
          Storage.prototype.setItem = function (name, value) {
            if (this === window.localStorage) window.sumvilleWrote(String(name));
            return setItem.call(this, name, value);
          };
        });
        const errors = [];
        const open = async () => {
          const page = await context.newPage();
          page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
          page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
          await page.goto(env.server.url);
          return page;
        };
        const tabs = [await open()];
        await waitForGame(tabs[0]);
        const start = (await atMenu(tabs[0])).game_data.m_now_Money;
        tabs.push(await open());
        await tabs[1].waitForFunction(() => document.body.classList.contains('elsewhere'), null, { timeout: 20000 });

        let money = start;
        let playing = 0;
        for (let turn = 0; turn < 4; ++turn) {
          const here = tabs[playing];
          const menu = await atMenu(here);
          check(menu.game_data.m_now_Money === money,
                `turn ${turn}: the tab that took over starts with ${menu.game_data.m_now_Money} coins, not ${money}`);
          const since = writes.length;
          money = await earnTheGift(here, money, `turn ${turn}`);
          check(writes.slice(since).every((w) => w.page === here),
                `turn ${turn}: the other tab wrote ${writes.slice(since).filter((w) => w.page !== here).map((w) => w.name)}`);
          check(writes.slice(since).some((w) => w.name === 'sumville:m_now_Money'), `turn ${turn}: no coin was saved`);

          // The other tab takes the game over, right after the coins changed here.
          const other = tabs[1 - playing];
          await other.bringToFront();  // where the child now taps
          await other.click('#elsewhere-retry');
          await waitForGame(other);
          check(!(await showing(other, 'elsewhere')), `turn ${turn}: the card stays in the tab that took over`);
          await here.waitForFunction(() => document.body.classList.contains('elsewhere') &&
                                           !document.querySelector('script[src^="sumville.js"]'), null,
                                     { timeout: 20000 });
          if (turn === 1) await screenshot(env, here, '16-handed-over');
          playing = 1 - playing;
        }
        const last = tabs[playing];
        await last.reload();
        await waitForGame(last);
        const reloaded = await atMenu(last);
        check(reloaded.game_data.m_now_Money === start + 4 * 50,
              `after a reload the last tab holds ${reloaded.game_data.m_now_Money} coins, not ${start + 4 * 50}`);
        check(await showing(tabs[1 - playing], 'elsewhere'), 'the tab that handed over last plays again');
        check(errors.length === 0, `console errors:\n  ${errors.join('\n  ')}`);
        for (const tab of tabs) await tab.close();
      },
    },
  ],
};

// The start menu's gift: a simulated video of a few seconds that pays 50 coins once it is done.
async function earnTheGift(page, money, when) {
  await until(page, (s) => s.buttons.includes('Button_Gift'), `${when}: the gift`, 60000);
  await tapElement(page, 'Button_Gift');
  await until(page, (s) => s.buttons.includes('Button_Earn'), `${when}: the gift panel`);
  await tapElement(page, 'Button_Earn');
  const deadline = Date.now() + 60000;
  while (!(await labelBox(page, 'Done!'))) {
    check(Date.now() < deadline, `${when}: the video never finished`);
    await sleep(250);
  }
  await tapElement(page, 'Button_CloseAd');
  const paid = await until(page, (s) => s.game_data.m_now_Money === money + 50 && s.buttons.includes('Button_Close'),
                           `${when}: 50 coins for the gift`);
  await tapElement(page, 'Button_Close');
  return paid.game_data.m_now_Money;
}

const notch = {
  name: 'a phone with a notch',
  async setUp(env) {
    const session = await openPage(env);
    await session.page.goto(env.server.url);
    await waitForGame(session.page);
    await atMenu(session.page);
    return session;
  },
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'keeps the buttons inside the safe area the page reports',
      async run(session, env) {
        const { page } = session;
        const before = await elementBox(page, 'Button_Play');
        // Stands in for env(safe-area-inset-left): a notch 44 CSS pixels wide at the left.
        await page.evaluate(() => document.documentElement.style.setProperty('--sv-safe-left', '44px'));
        let after = before;
        for (let i = 0; i < 50 && after.x - before.x < 43; ++i) {
          await sleep(100);
          after = await elementBox(page, 'Button_Play');
        }
        await screenshot(env, page, '16-notch');
        check(Math.abs(after.x - before.x - 44) < 1.5,
              `Play moved from x ${before.x} to ${after.x} for a 44 px inset, not by 44`);
        check(after.width === before.width, 'the button keeps its size');
        const safe = await page.evaluate(() => window.sumvilleSafeArea());
        check(safe[0] === 44, `the page measured the inset as ${safe}`);
        noErrors(session, 'with a notch');
      },
    },
  ],
};

// "Type the number forty-seven" -> 47 (the gate asks for two-digit numbers).
// "What is forty-seven times thirty-eight?" -> 1786, as a grown-up works it out.
function answerFromWords(question) {
  const tens = ['twenty', 'thirty', 'forty', 'fifty', 'sixty', 'seventy', 'eighty', 'ninety'];
  const units = ['one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
  const number = (words) => {
    const [ten, unit] = words.split('-');
    return 20 + 10 * tens.indexOf(ten) + (unit ? units.indexOf(unit) + 1 : 0);
  };
  const [, left, right] = question.match(/^What is (\S+) times (\S+)\?$/);
  return number(left) * number(right);
}

// From the start menu through the parents' gate, answered as a grown-up does.
async function throughTheGate(page) {
  await tapElement(page, 'Button_Parents');
  const gate = await until(page, (s) => (s.labels.Text_Gate_Question || '').startsWith('What is '),
                           'the parents\' gate');
  for (const digit of String(answerFromWords(gate.labels.Text_Gate_Question)))
    await tapElement(page, `Button_Gate_${digit}`);
  await tapElement(page, 'Button_Gate_OK');
}

const parents = {
  name: 'a parent in the parents\' corner',
  sequential: true,
  async setUp(env) {
    const session = await openPage(env);
    await session.page.goto(env.server.url);
    await waitForGame(session.page);
    await atMenu(session.page);
    return session;
  },
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'the gate asks a grown-up\'s question, and its answer opens the corner',
      async run(session, env) {
        const { page } = session;
        await tapElement(page, 'Button_Parents');
        const gate = await until(page, (s) => (s.labels.Text_Gate_Question || '').startsWith('What is '),
                                 'the parents\' gate');
        await screenshot(env, page, '30-gate');
        for (const digit of String(answerFromWords(gate.labels.Text_Gate_Question)))
          await tapElement(page, `Button_Gate_${digit}`);
        await tapElement(page, 'Button_Gate_OK');
        await until(page, (s) => s.panels.includes('Panel_ParentsCorner') && (s.labels.Text_Week || '') !== '',
                    'the parents\' corner with its report');
        checkDrawn(await screenshot(env, page, '31-corner'), 'the parents\' corner');
      },
    },
    {
      name: 'a level picked there is saved in the browser and kept after a reload',
      async run(session) {
        const { page } = session;
        await tapElement(page, 'Button_Level_Starter');
        await until(page, (s) => s.prefs.m_setting_Level === 0, 'the Starter level saved');
        await tapElement(page, 'Button_Corner_Close');
        await page.reload();
        await waitForGame(page);
        const menu = await atMenu(page);
        check(menu.game_data.m_setting_Level === 0, `after the reload the level is ${menu.game_data.m_setting_Level}`);
        const stored = await page.evaluate(() => localStorage.getItem('sumville:m_setting_Level'));
        check(stored === 'i:0', `localStorage holds ${stored} for the level`);
        noErrors(session, 'in the parents\' corner');
      },
    },
    {
      name: 'a fortnight of Just right shows its line of fluent facts and its facts\' page',
      async run(session, env) {
        const { page } = session;
        // A six-year-old's fortnight from the learner simulation (its model and its record, the
        // record's days moved to end today), saved as the game saves it.
        const [model, days] = readFileSync(new URL('./fortnight.txt', import.meta.url), 'utf8').split('\n');
        await page.evaluate(({ model, days }) => {
          const today = Math.floor((Date.now() - new Date().getTimezoneOffset() * 60000) / 86400000);
          const moved = days.split(';').filter((day) => day.trim() !== '')
            .map((day) => day.replace(/^\d+/, (number) => String(Number(number) - 20000 + today))).join(';') + ';';
          localStorage.setItem('sumville:m_learning_Model', 's:' + model);
          localStorage.setItem('sumville:m_progress_Days', 's:' + moved);
          localStorage.setItem('sumville:m_setting_Level', 'i:3');
          localStorage.setItem('sumville:m_setting_Age', 'i:2');
        }, { model, days });
        await page.reload();
        await waitForGame(page);
        await atMenu(page);
        await throughTheGate(page);
        const corner = await until(page, (s) => /^Facts fluent: [1-9]/.test(s.labels.Text_Fluent || ''),
                                   'the corner with the fortnight\'s fluent facts');
        check((corner.labels.Text_Goal || '').startsWith('Today: '), `the goal says ${corner.labels.Text_Goal}`);
        checkDrawn(await screenshot(env, page, '32-report'), 'the report of a fortnight');
        await tapElement(page, 'Button_Facts');
        await until(page, (s) => s.panels.includes('Panel_Facts'), 'the facts\' page');
        await tapElement(page, 'Button_Fact_2');
        const facts = await until(page, (s) => / right/.test(s.labels.Text_FactHistory || ''), 'a fact\'s history');
        check(facts.labels.Text_FactHistory.startsWith('0 + 2: asked '), `the history says ${facts.labels.Text_FactHistory}`);
        checkDrawn(await screenshot(env, page, '33-facts'), 'the facts\' page');
        await tapElement(page, 'Button_Facts_Back');
        await tapElement(page, 'Button_Corner_Close');
        noErrors(session, 'in the parents\' report');
      },
    },
  ],
};

// A phone set to Polish, then German: the first start reads the browser's languages and saves
// the one it takes; a parent's choice in the corner wins over the browser's from then on.
const languages = {
  name: 'a phone set to Polish',
  sequential: true,
  setUp: (env) => openGame(env, { ...PHONE, locale: 'pl-PL' }),
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'the first start reads navigator.languages and saves the language it takes',
      async run(session) {
        const { page } = session;
        const first = await atMenu(page);
        const asked = await page.evaluate(() => [...navigator.languages]);
        check(JSON.stringify(first.system_languages) === JSON.stringify(asked),
              `the game read ${JSON.stringify(first.system_languages)}, the browser says ${JSON.stringify(asked)}`);
        check(first.system_languages[0] === 'pl-PL', `the first language read is ${first.system_languages[0]}`);
        // Polish once the texts' matching of browser tags is in; English until then.
        check(['pl', 'en'].includes(first.language), `the game took ${first.language}`);
        const stored = await page.evaluate(() => localStorage.getItem('sumville:m_setting_Language'));
        check(stored === 's:' + first.language, `localStorage holds ${stored} for the language ${first.language}`);
        const signs = await page.evaluate(() => localStorage.getItem('sumville:m_setting_Signs'));
        check(signs === (first.language === 'pl' ? 'i:2' : 'i:0'), `the ${first.language} signs saved are ${signs}`);
      },
    },
    {
      name: 'a parent picks Deutsch in the corner: saved with its signs, and kept over the browser\'s after a reload',
      async run(session, env) {
        const { page } = session;
        // The gate's question is read in English words here.
        await page.evaluate(() => localStorage.setItem('sumville:m_setting_Language', 's:en'));
        await page.reload();
        await waitForGame(page);
        await atMenu(page);
        await throughTheGate(page);
        await until(page, (s) => s.panels.includes('Panel_ParentsCorner'), 'the parents\' corner');
        await tapElement(page, 'Button_Language');
        await until(page, (s) => s.buttons.includes('Button_Language_de'), 'the languages');
        checkDrawn(await screenshot(env, page, '34-languages'), 'the languages');
        await tapElement(page, 'Button_Language_de');
        await until(page, (s) => s.language === 'de' && !s.panels.includes('Panel_Language'), 'German taken');
        const saved = await page.evaluate(() => [localStorage.getItem('sumville:m_setting_Language'),
                                                 localStorage.getItem('sumville:m_setting_Signs')]);
        check(saved[0] === 's:de' && saved[1] === 'i:2', `localStorage holds ${saved} for the language and the signs`);
        await tapElement(page, 'Button_Corner_Close');
        await page.reload();
        await waitForGame(page);
        const menu = await atMenu(page);
        check(menu.language === 'de' && menu.game_data.m_setting_Language === 'de',
              `after the reload the language is ${menu.language} (saved ${menu.game_data.m_setting_Language})`);
        noErrors(session, 'choosing a language');
      },
    },
  ],
};

// A short session in each language, the page's language from the browser's: the start menu, a
// book and its result panel, the corner through the gate, each screen's texts the language's
// own (as its catalogue in po/ has them: an entry still untranslated shows its English), its
// texts and letters fetched, and both kept for a reload with no network.
const LOCALES = { en: 'en-US', es: 'es-ES', fr: 'fr-FR', de: 'de-DE', 'pt-BR': 'pt-BR', pl: 'pl-PL' };

function checkTexts(s, catalogue, where) {
  const english = Object.entries(s.labels).filter(([, text]) => catalogue.foreign(text));
  check(english.length === 0, `${where} in ${s.language} shows English: ${JSON.stringify(Object.fromEntries(english))}`);
}

function checkShows(s, catalogue, label, english, where) {
  check(catalogue.shown(english).includes(s.labels[label]),
        `${where}: ${label} says ${JSON.stringify(s.labels[label])}, not ${JSON.stringify(catalogue.shown(english))}`);
}

const inTheLanguage = (tag) => (s) => s.language === tag && s.texts_language === tag;

const eachLanguage = {
  name: 'a short session in each language',
  tests: Object.entries(LOCALES).map(([tag, locale]) => ({
    name: `${tag} (${locale}): the menu, a book and its result panel, the corner through the gate, then offline`,
    async run(_, env) {
      // English is the template's own words.
      const file = tag === 'en' ? 'sumville.pot' : `${tag.replace('-', '_')}.po`;
      const catalogue = readCatalogue(new URL(`../../po/${file}`, import.meta.url).pathname);
      // At one pixel per CSS pixel: the software renderer draws the town four times as fast.
      const session = await openPage(env, { ...PHONE, deviceScaleFactor: 1, locale });
      const { page, context } = session;
      const fetched = [];
      page.on('response', (response) => {
        if (response.ok()) fetched.push(new URL(response.url()).pathname);
      });
      try {
        await page.goto(env.server.url);
        await waitForGame(page);
        let s = await atMenu(page);
        if (s.buttons.includes('Button_Age_Skip')) await tapElement(page, 'Button_Age_Skip');
        s = await until(page, (t) => inTheLanguage(tag)(t) && !t.panels.includes('Panel_Age'), `the menu in ${tag}`);
        checkShows(s, catalogue, 'Text_Play', 'Play', 'the start menu');
        checkTexts(s, catalogue, 'the start menu');
        await screenshot(env, page, `40-${tag}-menu`);
        if (tag !== 'en') {
          // The font's extra letters matter once the translations use them; until then the page
          // may do without.
          const files = [`lang/${tag}.texts`, ...(catalogue.extraLetters ? [`lang/${tag}.font`] : [])];
          if (!catalogue.extraLetters) console.log(`    (${tag}: no letters beyond the base font translated yet: its font file not required)`);
          for (const file of files)
            check(fetched.some((path) => path.endsWith('/' + file)), `${file} was not fetched: ${fetched.filter((f) => f.includes('lang/'))}`);
        }

        await tapElement(page, 'Button_Play');
        await until(page, (t) => t.scene === 'Town' && t.character && t.carriers.some((c) => c.kind === 'book'), 'the town');
        await takeChallengeOf(page, 'book');
        s = await until(page, (t) => t.challenge && t.challenge.question !== '', 'the book\'s first question');
        checkTexts(s, catalogue, 'the book');
        await screenshot(env, page, `41-${tag}-book`);
        s = await answerChallenge(page);
        checkTexts(s, catalogue, 'the result panel');
        checkShows(s, catalogue, 'Text_Close', 'Close', 'the result panel');
        await screenshot(env, page, `42-${tag}-result`);
        await collectReward(page);
        await tapElement(page, 'Button_Home');
        await atMenu(page);

        await tapElement(page, 'Button_Parents');
        const gate = await until(page, (t) => (t.labels.Text_Gate_Question || '') !== '', 'the parents\' gate');
        checkTexts(gate, catalogue, 'the parents\' gate');
        for (const digit of String(gateAnswer(gate.labels.Text_Gate_Question, tag)))
          await tapElement(page, `Button_Gate_${digit}`);
        await tapElement(page, 'Button_Gate_OK');
        s = await until(page, (t) => t.panels.includes('Panel_ParentsCorner') && (t.labels.Text_Week || '') !== '',
                        'the parents\' corner');
        checkTexts(s, catalogue, 'the parents\' corner');
        checkShows(s, catalogue, 'Text_Language', 'Language', 'the parents\' corner');
        await screenshot(env, page, `43-${tag}-corner`);
        await tapElement(page, 'Button_Corner_Close');

        await page.evaluate(() => navigator.serviceWorker.ready);
        await context.setOffline(true);
        await env.server.stop();
        try {
          await page.reload();
          await waitForGame(page);
          s = await until(page, (t) => inTheLanguage(tag)(t) && t.scene === 'StartMenu' && !t.panels.includes('Splash'),
                          `the menu in ${tag}, offline`);
          checkShows(s, catalogue, 'Text_Play', 'Play', 'the start menu offline');
          checkTexts(s, catalogue, 'the start menu offline');
          checkDrawn(await screenshot(env, page, `44-${tag}-offline`), `the menu in ${tag}, offline`);
        } finally {
          await env.server.start();
          await context.setOffline(false);
        }
        noErrors(session, `playing in ${tag}`);
      } finally {
        await context.close();
      }
    },
  })),
};

// The page's own texts (its cards, before and around the game) come in the language the game is
// about to speak, from the same catalogues as the game's.
const CATALOGUES = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'po');
// A page text's translation in po/<lingua>.po, else its English (what the page shows then).
function pageTranslation(lingua, english) {
  const quoted = JSON.stringify(english).replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const entry = new RegExp(`msgctxt "web page"\\nmsgid ${quoted}\\nmsgstr "(.*)"`).exec(readFileSync(join(CATALOGUES, `${lingua}.po`), 'utf8'));
  return entry && entry[1] ? JSON.parse(`"${entry[1]}"`) : english;
}
const UPRIGHT = { ...PHONE, viewport: { width: PHONE.viewport.height, height: PHONE.viewport.width } };
const TURN_TITLE = 'Please turn your phone sideways';

// A page upright in `locale`, with `saved` as the device's saved language (null: none), and the
// page's translations table swapped for `fixture` when one is given.
async function openUpright(env, locale, saved, fixture) {
  const session = await openPage(env, { ...UPRIGHT, locale });
  if (saved !== null) await session.page.addInitScript((value) => localStorage.setItem('sumville:m_setting_Language', value), saved);
  if (fixture) {
    await session.page.route((url) => url.pathname === '/' || url.pathname.endsWith('/index.html'), async (route) => {
      const response = await route.fetch();
      const page = (await response.text()).replace(/^const TRANSLATIONS = .*;$/m, `const TRANSLATIONS = ${JSON.stringify(fixture)};`);
      await route.fulfill({ response, body: page });
    });
  }
  await session.page.goto(env.server.url);
  await session.page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  const shown = await session.page.evaluate(() => ({
    lang: document.documentElement.lang,
    title: document.querySelector('#turn h1').textContent,
    loading: document.getElementById('loading-text').textContent,
    manifest: document.querySelector('link[rel=manifest]').getAttribute('href'),
  }));
  return { session, shown };
}

const pageTexts = {
  name: 'the page\'s own texts in the device\'s language',
  tests: [
    {
      name: 'the language comes from the saved setting, else the browser\'s languages, else English',
      async run(_fixture, env) {
        const cases = [
          { locale: 'pl-PL', saved: null, language: 'pl', lingua: 'pl' },
          { locale: 'pt-PT', saved: null, language: 'pt-BR', lingua: 'pt_BR' },
          { locale: 'pl-PL', saved: 's:de', language: 'de', lingua: 'de' },
          { locale: 'pl-PL', saved: 's:xx', language: 'pl', lingua: 'pl' },  // not a language of the game
          { locale: 'ja-JP', saved: null, language: 'en', lingua: null },
        ];
        for (const c of cases) {
          const { session, shown } = await openUpright(env, c.locale, c.saved, null);
          const want = c.lingua ? pageTranslation(c.lingua, TURN_TITLE) : TURN_TITLE;
          const manifest = c.language === 'en' ? 'manifest.webmanifest' : `manifest-${c.language}.webmanifest`;
          check(shown.lang === c.language && shown.title === want && shown.manifest === manifest,
                `${c.locale} saved ${c.saved}: <html lang="${shown.lang}">, "${shown.title}", ${shown.manifest}; ` +
                `wanted ${c.language}, "${want}", ${manifest}`);
          await session.context.close();
        }
      },
    },
    {
      name: 'a Polish phone held upright reads the turn card from the Polish table, the rest in English',
      async run(_fixture, env) {
        const fixture = { pl: { [TURN_TITLE]: 'Obróć telefon bokiem' }, de: { [TURN_TITLE]: 'Bitte drehe dein Handy' } };
        const { session, shown } = await openUpright(env, 'pl-PL', null, fixture);
        check(shown.lang === 'pl' && shown.title === 'Obróć telefon bokiem',
              `the Polish page says "${shown.title}" (lang ${shown.lang})`);
        check(shown.loading === 'Loading Sumville…', `an untranslated text shows "${shown.loading}", not its English`);
        checkDrawn(await screenshot(env, session.page, '35-turn-card-polish'), 'the Polish turn card');
        await session.context.close();
      },
    },
    {
      name: 'a fault keeps the browser\'s own error text off the child\'s card and in the console',
      async run(_fixture, env) {
        const session = await openGame(env);
        const { page } = session;
        await page.evaluate(() => setTimeout(() => { throw new Error('detail 4711 for developers'); }));
        await page.waitForFunction(() => document.body.classList.contains('failed'));
        const card = await page.evaluate(() => document.getElementById('error').innerText);
        check(!card.includes('4711') && card.includes('Something went wrong and the game stopped.'),
              `the card says "${card}"`);
        check(session.log.some((line) => line.startsWith('error: sumville: crash') && line.includes('4711')),
              `the console has no line with the error:\n  ${session.log.join('\n  ')}`);
        await session.context.close();
      },
    },
  ],
};

// A six-year-old's first start: the age card, Just right in the town, the model saved in
// localStorage with the answers and read back after a reload.
const justRight = {
  name: 'Just right from the first start',
  sequential: true,
  setUp: openGame,
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'a new installation asks the age, and 6 plays Just right',
      async run(session, env) {
        const { page } = session;
        const menu = await atMenu(page);
        check(menu.panels.includes('Panel_Age'), `no age card on a first start: panels ${menu.panels}`);
        checkDrawn(await screenshot(env, page, '40-age'), 'the age card');
        await tapElement(page, 'Button_Age_6');
        const told = await until(page, (s) => s.prefs.m_setting_Level === 3 && !s.panels.includes('Panel_Age'),
                                 'Just right saved and the card gone');
        check(told.learning.level === 'just_right' && told.learning.age === 6,
              `the dump's learning is ${JSON.stringify(told.learning)}`);
        const stored = await page.evaluate(() => localStorage.getItem('sumville:m_setting_Age'));
        check(stored === 'i:2', `localStorage holds ${stored} for the age`);
      },
    },
    {
      name: 'a challenge in the town comes from the learning model, which is saved with the answers',
      async run(session) {
        const { page } = session;
        // The walk below pushes the classic stick; Just right would steer the easy way, which has
        // tests of its own. The parents' choice is read at the start, so the page starts again.
        await page.evaluate(() => localStorage.setItem('sumville:m_setting_Steering', 'i:2'));
        await page.reload();
        await waitForGame(page);
        const menu = await atMenu(page);
        check(!menu.panels.includes('Panel_Age') && menu.learning.level === 'just_right',
              'the age told before the reload is kept');
        await tapElement(page, 'Button_Play');
        await until(page, (s) => s.scene === 'Town' && s.character && s.carriers.length > 0, 'the town', 60000);
        await steerTo(page);
        await takeMission(page);
        const open = await until(page, (t) => t.challenge && t.challenge.question !== '', 'a question up');
        check(open.challenge.item !== null, `the question "${open.challenge.question}" names no item of the model`);
        await answerChallenge(page);
        await collectReward(page);
        const after = await until(page, (s) => s.learning.answers === 3 && (s.prefs.m_learning_Model || '') !== '',
                                  'three answers in the saved model');
        check(after.learning.rating > 0.8, `three right answers left the rating at ${after.learning.rating}`);
        session.model = after.prefs.m_learning_Model;
      },
    },
    {
      name: 'a reload keeps the model and never asks again',
      async run(session) {
        const { page } = session;
        await page.reload();
        await waitForGame(page);
        const menu = await atMenu(page);
        check(!menu.panels.includes('Panel_Age'), 'the age card came back after a reload');
        check(menu.game_data.m_learning_Model === session.model, 'the model read back differs from the one saved');
        check(menu.learning.answers === 3, `after the reload the model rests on ${menu.learning.answers} answers`);
        noErrors(session, 'playing Just right');
      },
    },
  ],
};

// The stick walk's steering without a browser, on a slice of the town: it once stood behind the
// fence at the back of the plots, pushing toward a carrier on the other side until the time ran
// out. A busy machine draws a few frames a second (0.1 s of game time each), a quick one 60.
const walkSteering = {
  name: 'the stick walk\'s steering, on a simulated slice of the town',
  tests: [
    {
      name: 'goes round the fences behind the plots and out of the plots to a carrier, in few game frames',
      async run() {
        const cases = [
          { from: 'behind the junction of the fences, facing the carrier', start: [20.7, 18.3], compass: 180, carrier: [17, 3] },
          { from: 'behind the junction, the carrier far to the west', start: [20.7, 18.3], compass: 180, carrier: [-10, 2] },
          { from: 'behind the plots, walking along the fence', start: [0, 19], compass: 90, carrier: [0, 3] },
          { from: 'the street', start: [0, 0], compass: 90, carrier: [-20, -10] },
          { from: 'the home plot, the carrier close behind', start: [0, 6], compass: 135, carrier: [-6.5, -2.4] },
          { from: 'the home plot, the carrier close beside', start: [0, 6], compass: 135, carrier: [10, 2] },
        ];
        const paces = [{ frameSeconds: 0.1, frames: 1000 }, { frameSeconds: 1 / 60, frames: 4000 }];
        const faults = [];
        for (const c of cases) {
          for (const pace of paces) {
            const walker = makeWalker({ turnRadius: TURN_RADIUS, frames: pace.frames });
            const outcome = simulateWalk(walker, { ...c, ...pace });
            if (!outcome.reached)
              faults.push(`from ${c.from} at ${pace.frameSeconds.toFixed(3)} s a frame: ${outcome.problem}\n      ` +
                          walker.trace.filter((line) => !line.includes(' d ')).slice(-6).join('\n      '));
          }
        }
        check(faults.length === 0, faults.join('\n  '));
      },
    },
  ],
};

// Two children on one phone: each with coins and a report of their own in localStorage, asked
// who is playing after a reload, and the family's copy downloaded and loaded back from the
// browser's file picker.
async function openCorner(page) {
  await tapElement(page, 'Button_Parents');
  const gate = await until(page, (s) => (s.labels.Text_Gate_Question || '').startsWith('What is '), 'the gate');
  for (const digit of String(answerFromWords(gate.labels.Text_Gate_Question)))
    await tapElement(page, `Button_Gate_${digit}`);
  await tapElement(page, 'Button_Gate_OK');
  await until(page, (s) => s.panels.includes('Panel_ParentsCorner'), 'the parents\' corner');
}

async function holdElement(page, name, ms) {
  const at = centre(await elementBox(page, name));
  const fingers = await Fingers.on(page);
  await fingers.press(1, at.x, at.y);
  await sleep(ms);
  await fingers.lift(1);
}

const siblings = {
  name: 'two children on one phone',
  sequential: true,
  setUp: openGame,
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'the first child earns the gift twice, a sister added in the corner earns it once, each keeps their own',
      async run(session, env) {
        const { page } = session;
        const menu = await atMenu(page);
        if (menu.panels.includes('Panel_Age')) await tapElement(page, 'Button_Age_Skip');
        let money = await earnTheGift(page, 0, 'the first child');
        money = await earnTheGift(page, money, 'the first child again');
        await openCorner(page);
        await tapElement(page, 'Button_Family');
        await until(page, (s) => s.buttons.includes('Button_Family_Add'), 'the children');
        await tapElement(page, 'Button_Family_Add');
        await until(page, (s) => s.prefs['child2/m_now_Number_Ground'] > 0, 'the sister saved with a plot');
        await tapElement(page, 'Button_Family_Close');
        await tapElement(page, 'Button_Corner_Close');
        const sister = await until(page, (s) => s.panels.includes('Panel_Age'), 'the sister asked her age');
        check(sister.game_data.m_now_Money === 0, `the sister starts with ${sister.game_data.m_now_Money} coins`);
        await tapElement(page, 'Button_Age_7');
        await earnTheGift(page, 0, 'the sister');
        const stored = await page.evaluate(() => [localStorage.getItem('sumville:m_now_Money'),
                                                  localStorage.getItem('sumville:child2/m_now_Money')]);
        check(stored[0] === 'i:100' && stored[1] === 'i:50', `localStorage holds ${stored} for the two children`);
        const reports = await page.evaluate(() => [localStorage.getItem('sumville:m_progress_Days'),
                                                   localStorage.getItem('sumville:child2/m_progress_Days')]);
        check(reports[0] && reports[1] && reports[0] !== reports[1], `the two reports are ${reports}`);
      },
    },
    {
      name: 'after a reload the menu asks who is playing, and each child plays on their own coins',
      async run(session, env) {
        const { page } = session;
        await page.reload();
        await waitForGame(page);
        await until(page, (s) => s.buttons.includes('Button_Child_1') && !s.panels.includes('Splash'),
                    'who is playing?', 60000);
        checkDrawn(await screenshot(env, page, '50-who-is-playing'), 'who is playing');
        await tapElement(page, 'Button_Child_0');
        await until(page, (s) => !s.panels.includes('Panel_Children') && s.game_data.m_now_Money === 100,
                    'the first child with 100 coins');
        await tapElement(page, 'Button_NotMe');
        await until(page, (s) => s.buttons.includes('Button_Child_1'), 'the row again');
        await tapElement(page, 'Button_Child_1');
        await until(page, (s) => s.game_data.m_now_Money === 50, 'the sister with 50 coins');
      },
    },
    {
      name: 'the family\'s copy is a download, and loading it from the file picker brings the coins back',
      async run(session, env) {
        const { page } = session;
        await openCorner(page);
        await tapElement(page, 'Button_Family');
        await until(page, (s) => s.buttons.includes('Button_Family_SaveCopy'), 'the children');
        checkDrawn(await screenshot(env, page, '51-children-in-the-corner'), 'the children in the corner');
        const download = page.waitForEvent('download');
        await tapElement(page, 'Button_Family_SaveCopy');
        const file = await download;
        const path = await file.path();
        const copy = await import('node:fs/promises').then((fs) => fs.readFile(path));
        check(copy.toString().startsWith('sumville-family 1\n'), `the download starts ${copy.toString().slice(0, 40)}`);
        await page.evaluate(() => localStorage.setItem('sumville:child2/m_now_Money', 'i:7'));
        const chooser = page.waitForEvent('filechooser');
        await holdElement(page, 'Button_Family_LoadCopy', 2600);
        await (await chooser).setFiles({ name: 'sumville-family.txt', mimeType: 'text/plain', buffer: copy });
        await until(page, (s) => s.labels.Text_Family_Copy === 'The copy is loaded.', 'the copy loaded');
        const stored = await page.evaluate(() => localStorage.getItem('sumville:child2/m_now_Money'));
        check(stored === 'i:50', `after the copy the sister's coins are ${stored}`);
        const damaged = page.waitForEvent('filechooser');
        await holdElement(page, 'Button_Family_LoadCopy', 2600);
        await (await damaged).setFiles({ name: 'photo.txt', mimeType: 'text/plain', buffer: Buffer.from('not a copy') });
        await until(page, (s) => (s.labels.Text_Family_Copy || '').includes('nothing changed'), 'a foreign file refused');
        noErrors(session, 'with two children');
      },
    },
  ],
};

// The page's font starts with the base letters only: a phone set to Polish fetches Polish's
// texts and letters together, the texts show only once the letters are in the font, and both
// are kept for a start with no network.
const POLISH_LETTERS = 'ąćęłńóśźżĄĆĘŁŃÓŚŹŻ„”';
const lettersOf = (page, text) => page.evaluate((t) => window.sumvilleLetters(t), text);
// Every label's characters the font cannot draw, by the label's name.
async function undrawable(page, labels) {
  const missing = {};
  for (const [name, text] of Object.entries(labels)) {
    const letters = await lettersOf(page, text);
    if (letters.missing.length) missing[name] = String.fromCodePoint(...letters.missing);
  }
  return missing;
}

const polishLetters = {
  name: 'Polish letters on a page of base letters',
  async setUp(env) {
    return openPage(env, { ...PHONE, locale: 'pl-PL' });
  },
  tearDown: (session) => session.context.close(),
  tests: [
    {
      name: 'a phone set to Polish fetches its texts and letters, draws every label, and does so offline after a reload',
      async run(session, env) {
        const { page, context } = session;
        const fetched = [];
        page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
        // When the texts turn Polish the letters must be in the font already: watched every
        // frame from the page until then, so that no frame of '?' boxes slips between two polls.
        await page.addInitScript((letters) => {
          window.sumvilleLettersAtSwitch = null;
          const watch = () => {
            try {
              // Before the first frame there is no font to ask, nor anything drawn.
              const drawn = window.sumvilleClock && window.sumvilleClock().frames > 0;
              const s = drawn && window.sumvilleState();
              if (s && s.texts_language === 'pl') {
                window.sumvilleLettersAtSwitch = window.sumvilleLetters(letters).missing;
                return;
              }
            } catch (error) { /* the game is not up yet */ }
            requestAnimationFrame(watch);
          };
          requestAnimationFrame(watch);
        }, POLISH_LETTERS);
        const lettersAtSwitch = async (when) => {
          const missing = await page.evaluate(() => window.sumvilleLettersAtSwitch);
          check(missing && missing.length === 0,
                `${when}, the texts turned Polish with the font lacking ${missing && String.fromCodePoint(...missing)}`);
        };
        await page.goto(env.server.url);
        await waitForGame(page);
        await until(page, (s) => s.texts_language === 'pl', 'the Polish texts');
        const menu = await atMenu(page);
        check(fetched.some((path) => path.endsWith('/lang/pl.texts')) && fetched.some((path) => path.endsWith('/lang/pl.font')),
              `the page fetched ${JSON.stringify(fetched.filter((path) => path.includes('/lang/')))}, not Polish's texts and font`);
        check(!fetched.some((path) => /\/lang\/(?!pl\.)/.test(path)), `another language's files were fetched: ${fetched}`);
        const letters = await lettersOf(page, POLISH_LETTERS);
        check(JSON.stringify(letters.languages) === '["pl"]', `the letters in are ${JSON.stringify(letters.languages)}`);
        check(letters.missing.length === 0, `the font lacks ${String.fromCodePoint(...letters.missing)}`);
        const notDrawn = await undrawable(page, menu.labels);
        check(Object.keys(notDrawn).length === 0, `labels with letters the font lacks: ${JSON.stringify(notDrawn)}`);
        checkDrawn(await screenshot(env, page, '35-polish-menu'), 'the start menu in Polish');
        await lettersAtSwitch('at the first visit');

        const kept = await page.evaluate(async () => {
          await navigator.serviceWorker.ready;
          for (let tries = 0; tries < 50; ++tries) {
            const found = [];
            for (const name of await caches.keys())
              for (const file of ['lang/pl.texts', 'lang/pl.font'])
                if (await (await caches.open(name)).match(file)) found.push(file);
            if (found.length === 2) return found;
            await new Promise((resolve) => setTimeout(resolve, 100));
          }
          return null;
        });
        check(kept, 'Polish\'s texts and font are not both in the build\'s cache');

        await context.setOffline(true);
        await env.server.stop();
        try {
          await page.reload();
          await waitForGame(page);
          await until(page, (s) => s.texts_language === 'pl', 'the Polish texts, offline');
          const offlineMenu = await atMenu(page);
          const offlineLetters = await lettersOf(page, POLISH_LETTERS);
          check(offlineLetters.missing.length === 0, `offline the font lacks ${String.fromCodePoint(...offlineLetters.missing)}`);
          const offlineNotDrawn = await undrawable(page, offlineMenu.labels);
          check(Object.keys(offlineNotDrawn).length === 0, `offline, labels the font cannot draw: ${JSON.stringify(offlineNotDrawn)}`);
          await lettersAtSwitch('offline');
        } finally {
          await env.server.start();
          await context.setOffline(false);
        }
        noErrors(session, 'with the Polish letters');
      },
    },
  ],
};

export const suite = [
  walkSteering, firstVisit, parents, upright, hiddenTab, offline, lostContext, noWebgl2, lostDownload, desktop, twoFingers, twoTabs, sound,
  voicesOfOtherLanguages, notch, justRight, siblings, languages, eachLanguage, pageTexts, polishLetters,
];
