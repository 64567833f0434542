// A slice of the town for the walk's steering, without a browser: the character moves as the
// game moves it (8 m/s along the view, the stick's horizontal axis turning the view a degree a
// 0.02 s physics step, the character turning to the view), a circle of 0.35 that slides along
// the fences, the hedge, the houses and the tree trunks behind the plots, which stand where the
// town's do (the home plot is the middle one).

const RADIUS = 0.35;
const SPEED = 8;
const STEP = 0.02;

// Boxes as [minX, maxX, minZ, maxZ].
export function townSlice() {
  const boxes = [[-35, 35, 17.675, 17.925]];  // behind the plots
  for (const x of [-35, -21, -7, 7, 21, 35]) boxes.push([x - 0.125, x + 0.125, 7.5, 17.8]);  // between them
  boxes.push([-48.6, 48.6, 21.4, 22.6], [-48.6, 48.6, -44.6, -43.4], [-48.6, -47.4, -44, 22], [47.4, 48.6, -44, 22]);
  for (let x = -44; x <= 44; x += 8) boxes.push([x - 0.35, x + 0.35, 19.75, 20.45]);  // trunks
  // The neighbours' houses; the home plot (the middle one) holds the small starting house.
  for (const x of [-28, -14, 14, 28]) boxes.push([x - 2.45, x + 2.45, 9.12, 13.56]);
  boxes.push([-1.45, 1.45, 10.25, 12.75]);
  return boxes;
}

function pushOut(at, box) {
  const cx = Math.min(Math.max(at.x, box[0]), box[1]);
  const cz = Math.min(Math.max(at.z, box[2]), box[3]);
  const dx = at.x - cx;
  const dz = at.z - cz;
  const d = Math.hypot(dx, dz);
  if (d >= RADIUS) return;
  if (d > 1e-9) {
    at.x = cx + (dx / d) * RADIUS;
    at.z = cz + (dz / d) * RADIUS;
    return;
  }
  // The middle inside the box: out through the nearest side.
  const ways = [[box[0] - RADIUS - at.x, 0], [box[1] + RADIUS - at.x, 0], [0, box[2] - RADIUS - at.z], [0, box[3] + RADIUS - at.z]];
  const [mx, mz] = ways.reduce((a, b) => (Math.hypot(...a) <= Math.hypot(...b) ? a : b));
  at.x += mx;
  at.z += mz;
}

// Plays a walker (makeWalker's) from `start` (x, z) facing `compass` degrees (0 along +z, 90
// along +x) toward one carrier, at `frameSeconds` a game frame, for at most `frames` frames.
// The walker's last answer, and the frames played.
export function simulateWalk(walker, { start, compass, carrier, frameSeconds, frames, boxes = townSlice() }) {
  const at = { x: start[0], z: start[1] };
  let view = compass;
  let facing = compass;
  let seconds = 0;
  let owed = 0;
  let push = [0, 0];
  const carriers = [{ name: 'Pickup', kind: 'book', position: [carrier[0], 0, carrier[1]] }];
  for (let frame = 1; frame <= frames; ++frame) {
    seconds += frameSeconds;
    for (owed += frameSeconds; owed >= STEP - 1e-9; owed -= STEP) {
      const [h, v] = push;
      if (Math.abs(v) < 0.01) continue;
      view += v >= 0 ? h : -h;
      const radians = (view * Math.PI) / 180;
      const sign = v > 0 ? 1 : -1;
      at.x += sign * Math.sin(radians) * SPEED * STEP;
      at.z += sign * Math.cos(radians) * SPEED * STEP;
      for (let round = 0; round < 3; ++round) for (const box of boxes) pushOut(at, box);
      const wanted = view + (v > 0 ? 0 : 180);
      const turn = ((((wanted - facing) % 360) + 540) % 360) - 180;
      facing += turn * 0.25;
    }
    const step = walker.next({ frame, seconds, character: [at.x, 0, at.z], facing: ((facing % 360) + 360) % 360, carriers });
    if (step.done) return { ...step, frames: frame };
    push = step.push;
  }
  return { done: false, reached: false, problem: `still walking after ${frames} frames at ${at.x}, ${at.z}`, frames };
}
