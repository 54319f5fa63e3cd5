// status_words.js: the status item's caption ("-8/0 T:102") in the words a screen reader speaks ("Score -8, best 0, 102 seconds left").

// The caption is the score, the best score and the seconds left, as the
// game writes it; any other text is spoken as it stands.
const Caption = /^(-?\d+)\/(-?\d+) T:(-?\d+)$/;

export function statusWords(caption) {
  const parts = Caption.exec(caption);
  if (!parts) return caption;
  const [, score, best, seconds] = parts;
  return `Score ${score}, best ${best}, ${seconds} ${seconds === '1' ? 'second' : 'seconds'} left`;
}
