// rounds.mjs: what the page's figures share: the median and range of rounds, and the order in which the sides of a comparison take turns.

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const half = sorted.length >> 1;
  return sorted.length % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
};

// "median (least-most)" of numbers, to so many places.
export const spread = (values, places = 1) =>
  `${median(values).toFixed(places)} (${Math.min(...values).toFixed(places)}-${Math.max(...values).toFixed(places)})`;

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The sides of a comparison, the first of a round turning with the round,
// so that a machine busy with other work weighs on each alike.
export const inTurn = (sides, round) => sides.map((_, i) => sides[(i + round) % sides.length]);
