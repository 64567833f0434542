// Playing the town with fingers only: walking to a mission carrier on the stick, taking its
// challenge and tapping in the answers the state dump gives for it.
import { check, clock, elementBox, sleep, state, tapElement, until } from './game.mjs';

// How tight the walk can turn with the stick pushed fully sideways (it walks 8 m/s and turns
// about 50 degrees a second), with some room.
export const TURN_RADIUS = 10.5;

// The value of a question as the game writes it: whole numbers, + - * and : (or /) with the
// usual precedence, brackets, and a bracket written against what stands before it multiplying it
// ("64 - 9(2 + 4)", "16 : 4( 3+3)").
export function evaluate(text) {
  const tokens = text.match(/\d+|[-+*/:×x÷()]/g) || [];
  let at = 0;
  const peek = () => tokens[at];
  const take = () => tokens[at++];
  function primary() {
    const token = take();
    if (token === '(') {
      const value = sum();
      check(take() === ')', `unbalanced brackets in "${text}"`);
      return value;
    }
    if (token === '-') return -primary();
    check(/^\d+$/.test(token || ''), `cannot read "${text}" at "${token}"`);
    return Number(token);
  }
  function product() {
    let value = primary();
    for (;;) {
      const op = peek();
      if (op === '*' || op === '×' || op === 'x') { take(); value *= primary(); }
      else if (op === '/' || op === ':' || op === '÷') { take(); value = Math.trunc(value / primary()); }
      else if (op === '(') value *= primary();
      else return value;
    }
  }
  function sum() {
    let value = product();
    for (;;) {
      const op = peek();
      if (op === '+') { take(); value += product(); }
      else if (op === '-') { take(); value -= product(); }
      else return value;
    }
  }
  const value = sum();
  check(at === tokens.length, `cannot read all of "${text}"`);
  return value;
}

// Walks the character to the nearest mission carrier with a finger on the stick, and lifts the
// finger there; returns the carrier reached (of `kind`, "book" or "lightning", when given).
// SUMVILLE_STEER_LOG=1 prints the whole walk.
//
// The steering runs inside the page, one decision per game frame (the page's frame counter):
// under the software renderer the town draws a few frames a second and each round trip to the
// browser costs about one, too coarse for a walk that covers most of a metre a frame. The walk
// is given `frames` game frames, not a wall-clock time, so a busy machine that draws fewer
// frames a second only makes it take longer; `timeout` (wall-clock) only stops a page that has
// stopped drawing. The finger is a real touch sequence on the canvas (touchstart,
// touchmove..., touchend), like Fingers' but dispatched from the page.
export async function steerTo(page, { frames = 6000, timeout = 20 * 60000, kind = null } = {}) {
  let s = await state(page);
  if (s.buttons.includes('Button_CloseHelp')) {
    await tapElement(page, 'Button_CloseHelp');
    s = await until(page, (t) => !t.buttons.includes('Button_CloseHelp'), 'the help panel to close');
  }
  const pad = await elementBox(page, 'Joystick');
  check(pad, 'the town has no joystick on screen');
  const outcome = await page.evaluate(walkInPage, { pad, frames, timeout, turnRadius: TURN_RADIUS, kind,
                                                    walker: makeWalker.toString() });
  if (process.env.SUMVILLE_STEER_LOG) console.log(outcome.trace.join('\n'));
  check(outcome.reached, `${outcome.problem}; the last of the walk:\n      ${outcome.trace.slice(-12).join('\n      ')}`);
  return outcome.carrier;
}

// Runs in the page: a finger on the stick, and the walker's push at each new game frame.
function walkInPage({ pad, frames, timeout, turnRadius, kind, walker }) {
  const canvas = document.getElementById('canvas');
  const middle = { x: pad.x + pad.width / 2, y: pad.y + pad.height / 2 };
  const reach = pad.width * 0.45;
  const finger = 4242;
  const touch = (type, x, y) => {
    const point = new Touch({ identifier: finger, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y,
                              screenX: x, screenY: y, radiusX: 6, radiusY: 6, force: 1 });
    const down = type === 'touchend' ? [] : [point];
    canvas.dispatchEvent(new TouchEvent(type, { touches: down, targetTouches: down, changedTouches: [point],
                                                bubbles: true, cancelable: true }));
  };
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  // eslint-disable-next-line no-new-func
  const walk = new Function(`return (${walker});`)()({ turnRadius, frames, kind });

  return (async () => {
    const first = window.sumvilleClock().frames;
    let seen = first;
    const deadline = performance.now() + timeout;
    touch('touchstart', middle.x, middle.y);
    try {
      for (;;) {
        await nextFrame();
        const clock = window.sumvilleClock();
        if (performance.now() > deadline)
          return { reached: false, problem: `no carrier reached in ${timeout / 1000} s (${clock.frames - first} game frames)`,
                   trace: walk.trace };
        if (clock.frames === seen) continue;  // no game frame since the last decision
        seen = clock.frames;
        const s = window.sumvilleState();
        if (s.scene !== 'Town' || !s.character)
          return { reached: false, problem: `the town went away (${s.scene})`, trace: walk.trace };
        const step = walk.next({ frame: clock.frames - first, seconds: clock.seconds, character: s.character,
                                 facing: s.facing, carriers: s.carriers });
        if (step.done) return { ...step, trace: walk.trace };
        touch('touchmove', middle.x + step.push[0] * reach, middle.y - step.push[1] * reach);
      }
    } finally {
      touch('touchend', middle.x, middle.y);
    }
  })();
}

// The walk's decisions, one a game frame: given where the character is, which way it faces and
// where the carriers are, the stick's push [h, v] (v forward, h turns the view while walking),
// or the end of the walk. Pure, so that a simulated town can drive it too; its source is handed
// to the page as text, so it uses nothing from outside itself.
//
// The walk drives like a car: the stick's vertical axis walks along the view at one speed and
// its horizontal axis turns the view. A carrier inside one of the two tightest circles the walk
// can drive is first left behind and then turned to. When the character stops moving while
// pushed forward (a fence or a wall between it and the carrier), or gets no closer for a while,
// it backs off and goes along what stopped it, to the side the carrier lies on: for longer each
// time that brings it no closer, then the other way; the other way at once from a corner; and
// backing off further with each try in a row, out of a plot's pocket of fences. After a few
// tries another carrier is chosen. Which way a push to the right turns is learnt on the way.
// Time is game time (the page's clock), never wall time.
export function makeWalker({ turnRadius, frames: budget, kind = null }) {
  const SPEED = 8;                  // metres a second along the view
  const ALONG = (75 * Math.PI) / 180;  // how far from the blocked heading the walk turns to go along
  const flat = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);
  const wrap = (angle) => Math.atan2(Math.sin(angle), Math.cos(angle));
  const clamp = (value, low, high) => Math.min(high, Math.max(low, value));
  const trace = [];
  const given = [];
  const choose = (o) => {
    const free = o.carriers.filter((c) => (!kind || c.kind === kind) && !given.some((p) => flat(p, c.position) < 0.1));
    const pickups = free.filter((c) => c.name === 'Pickup');  // townspeople walk about
    const pool = pickups.length > 0 ? pickups : free;
    if (pool.length === 0) return null;
    return pool.reduce((best, c) => (flat(c.position, o.character) < flat(best.position, o.character) ? c : best));
  };

  let carrier = null;
  let turnSign = -1;  // a push to the right turns clockwise seen from above: atan2(z, x) falls
  let evidence = 0;
  let heading = null;
  let lastPush = [0, 0];
  let pushedWay = 0;         // the sign of the stick's vertical push, and since when
  let pushedSince = 0;
  let forwardSince = [];     // {seconds, at} while pushed forward, about the last half second
  let best = Infinity;       // nearest to the carrier lately, and when
  let bestSeconds = null;
  let round = null;          // {backUntil, until, along}: backing off, then going along or round
  let side = 0;              // which way the last try went along (+1: atan2 rises), 0 for none yet
  let tries = 0;             // tries that brought the walk no closer, in a row
  let alongSeconds = 1.5;
  let nearestAtTry = Infinity;

  const steerTo = (goal) => (heading === null ? 0 : clamp(turnSign * wrap(goal - heading) * 3, -1, 1));
  const push = (h, v) => {
    lastPush = [h, v];
    return { push: lastPush };
  };

  return {
    trace,
    next(o) {
      if (bestSeconds === null) bestSeconds = o.seconds;
      if (o.frame > budget)
        return { done: true, reached: false, problem: `no carrier reached in ${budget} game frames; the character is at ${o.character}` };
      if (!carrier) carrier = choose(o);
      if (!carrier) return { done: true, reached: false, problem: 'the town has no mission carrier' };
      const same = o.carriers.filter((c) => c.name === carrier.name && c.kind === carrier.kind);
      if (same.length === 0) {
        carrier = choose(o);
        if (!carrier) return { done: true, reached: false, problem: 'the carriers went away' };
        return push(0, 1);
      }
      carrier = same.reduce((a, b) => (flat(a.position, carrier.position) <= flat(b.position, carrier.position) ? a : b));
      const dx = carrier.position[0] - o.character[0];
      const dz = carrier.position[2] - o.character[2];
      const distance = Math.hypot(dx, dz);
      if (distance < 1.2) {
        trace.push(`frame ${o.frame}: at ${o.character} next to ${carrier.name} at ${carrier.position}`);
        return { done: true, reached: true, carrier };
      }

      // The view's heading (atan2(z, x)): the character turns to the view walking forward and
      // away from it backing off, over a few physics steps, so its facing is read only once it
      // has pushed one way for a moment (before that the view has not turned, or hardly).
      if (Math.sign(lastPush[1]) !== pushedWay) {
        pushedWay = Math.sign(lastPush[1]);
        pushedSince = o.seconds;
      }
      if (typeof o.facing === 'number' && pushedWay !== 0 && o.seconds - pushedSince > 0.2) {
        const compass = (o.facing * Math.PI) / 180 + (pushedWay < 0 ? Math.PI : 0);
        const now = Math.atan2(Math.cos(compass), Math.sin(compass));
        if (heading !== null && pushedWay > 0 && Math.abs(lastPush[0]) > 0.3) {
          evidence += Math.sign(lastPush[0]) * wrap(now - heading);
          if (evidence > 0.5) turnSign = 1;
          if (evidence < -0.5) turnSign = -1;
        }
        heading = now;
      }

      // Pushed forward for a while and hardly moved: something stands in the way. (Going along
      // a wall starts by turning against it, so the first second of that is not judged.)
      if (lastPush[1] > 0 && (!round || o.seconds > round.backUntil + 1)) {
        forwardSince.push({ seconds: o.seconds, at: o.character });
        while (forwardSince.length > 2 && o.seconds - forwardSince[1].seconds > 0.5) forwardSince.shift();
      } else {
        forwardSince = [];
      }
      const oldest = forwardSince[0];
      const span = oldest ? o.seconds - oldest.seconds : 0;
      const blocked = forwardSince.length >= 3 && span >= 0.4 && flat(oldest.at, o.character) < 0.25 * SPEED * span;
      // Or no closer for a while (circling round a carrier).
      if (distance < best - 0.3) {
        best = distance;
        bestSeconds = o.seconds;
      }
      const noCloser = !round && o.seconds - bestSeconds > 4;
      if (blocked || noCloser) {
        // A try that brings the walk no closer goes along twice as long the next time, and after
        // 12 s the other way; one that ends in a corner goes the other way at once. Each try in
        // a row backs off further (out of a pocket of fences); after a few, another carrier.
        const closer = distance < nearestAtTry - 2;
        nearestAtTry = Math.min(nearestAtTry, distance);
        tries = closer ? 1 : tries + 1;
        if (tries > 8) {
          given.push(carrier.position);
          carrier = choose(o) || carrier;
          tries = 1;
          side = 0;
          nearestAtTry = Infinity;
        }
        if (side === 0) {
          side = heading === null || wrap(Math.atan2(dz, dx) - heading) >= 0 ? 1 : -1;
          alongSeconds = 1.5;
        } else if (blocked) {
          // (Circling only turns away a little, and leaves the going along as it was.)
          if (round) {
            side = -side;
          } else if (closer) {
            alongSeconds = 1.5;
          } else if ((alongSeconds *= 2) > 12) {
            side = -side;
            alongSeconds = 1.5;
          }
        }
        const back = 0.3 * 2 ** Math.min(tries - 1, 3);
        const along = blocked ? alongSeconds : 1.5;
        trace.push(`frame ${o.frame}: ${blocked ? 'blocked' : 'no closer'} at ${o.character.map((x) => x.toFixed(1))},` +
                   ` ${distance.toFixed(1)} from ${carrier.position.map((x) => x.toFixed(1))}: back ${back} s, then` +
                   ` ${side > 0 ? 'left' : 'right'} for ${along} s`);
        round = { backUntil: o.seconds + back, until: o.seconds + back + along,
                  along: heading === null ? null : heading + side * ALONG };
        forwardSince = [];
        best = distance;
        bestSeconds = o.seconds;
      }

      if (round) {
        if (o.seconds < round.backUntil) return push(0, -1);
        if (o.seconds < round.until) return push(round.along === null ? 1 : steerTo(round.along), 1);
        round = null;
        best = distance;
        bestSeconds = o.seconds;
      }

      let h = 0;
      if (heading !== null) {
        const error = wrap(Math.atan2(dz, dx) - heading);
        const forward = distance * Math.cos(error);
        const sideways = Math.abs(distance * Math.sin(error));
        const inside = forward * forward + (sideways - turnRadius) ** 2 < turnRadius * turnRadius;
        h = Math.abs(error) > 0.25 && inside ? 0 : clamp(turnSign * error * 3, -1, 1);
        if (o.frame % 5 === 0)
          trace.push(`frame ${o.frame}: at ${o.character.map((x) => x.toFixed(1))} to ${carrier.position.map((x) => x.toFixed(1))}` +
                     ` d ${distance.toFixed(1)} error ${error.toFixed(2)} h ${h.toFixed(2)}${inside ? ' inside' : ''}`);
      }
      return push(h, 1);
    },
  };
}

// Taps Take next to a carrier; the kind of challenge that opened, as the dump names it.
export async function takeMission(page) {
  await sleep(300);  // the character comes to rest and the overlap sees the carrier
  await tapElement(page, 'Button_Take');
  const s = await until(page, (t) => t.challenge !== null, 'a challenge after Take', 10000);
  return s.challenge.kind;
}

// Walks to a carrier of `kind` and takes its challenge. Take serves the carrier the character
// found last, and one of another kind may stand within reach of the one walked to (a pickup
// dropped beside a townsperson): that challenge is won and the walk tries again.
export async function takeChallengeOf(page, kind, tries = 3) {
  for (let attempt = 1; ; ++attempt) {
    await steerTo(page, { kind });
    const taken = await takeMission(page);
    if (taken === kind) return;
    check(attempt < tries, `Take opened a ${taken} challenge ${tries} times in a row after walking to a ${kind}`);
    console.log(`    (a ${taken} carrier stood within reach of the ${kind}: won, and walked again)`);
    await answerChallenge(page);
    await collectReward(page);
  }
}

// Waits for the game to draw a couple of frames, so that each tap is a frame's own.
async function nextFrames(page, count = 2) {
  const from = (await clock(page)).frames;
  const deadline = Date.now() + 5000;
  while ((await clock(page)).frames < from + count && Date.now() < deadline) await sleep(16);
}

const answered = (challenge) => challenge.marks.filter((m) => m !== '').length;

// Answers every question right, whatever the kind, by tapping the buttons the dump's challenge
// says give the right answer; a question that reads as a sum must also come to that answer.
export async function answerChallenge(page) {
  const first = await until(page, (t) => t.challenge !== null, 'a challenge');
  for (let question = 0; question < first.challenge.marks.length; ++question) {
    const s = await until(page, (t) => t.challenge && t.challenge.right.length > 0 && t.challenge.question !== '' &&
                                       answered(t.challenge) === question, `question ${question + 1}`);
    const { question: asked, answer, right } = s.challenge;
    let value = null;
    try { value = evaluate(asked); } catch { /* not a sum: the dump's answer is all there is */ }
    check(value === null || String(value) === answer, `"${asked}" comes to ${value}, but the right answer is ${answer}`);
    for (const button of right) {
      await tapElement(page, button);
      await nextFrames(page);
    }
    await until(page, (t) => !t.challenge || answered(t.challenge) > question,
                `the mark of question ${question + 1} after answering "${asked}" with ${answer}`);
  }
  const result = await until(page, (t) => t.panels.includes('ResultPanel') && t.buttons.includes('Button_Close'),
                             'the result panel', 15000);
  // Classic says WIN; the younger levels say it in a child's words (in English here: the other
  // languages' words are checked against their catalogues).
  if (result.texts_language === 'en')
    check(['WIN', 'All right!'].includes(result.labels.Text_Title),
          `the result panel says ${result.labels.Text_Title} after three right answers`);
  return result;
}

// Closes the result panel, which pays the reward; the state after.
export async function collectReward(page) {
  const before = await state(page);
  await tapElement(page, 'Button_Close');
  return until(page, (t) => !t.panels.includes('ResultPanel') && t.game_data.m_now_Money !== before.game_data.m_now_Money,
               'the reward to be paid');
}
