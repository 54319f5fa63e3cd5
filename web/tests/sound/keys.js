// keys.js: the keys of playing by ear as the game's design names them, as a test presses them.
import { design } from '../../testkit/design.js';

// The key of that name in the design (sound, volumeUp, centre, left, ...):
// a letter as it types, any other key by its KeyboardEvent.key, its code.
export function soundKey(name) {
  const key = design.sound.keys[name];
  return /^\p{L}$/u.test(key.name) ? key.name.toLowerCase() : key.code;
}
