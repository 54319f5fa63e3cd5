// design.js: the window as the game designs it, read from the built site's core as the page reads it, for the tests to play and check by.
import { loadCore } from './site.mjs';

export const design = (await loadCore()).design;

// The item of an option group, by the replay script's name of the group
// ('speed', 'sheep', 'time', in the table's order) and the item's Tag:
// { group, item }, the names of the submenu and of its item, or null.
const scriptNames = ['speed', 'sheep', 'time'];
export function optionItem(command, tag) {
  const group = design.options.groups[scriptNames.indexOf(command)];
  const item = group?.items.find((i) => i.tag === tag);
  return item ? { group: group.name, item: item.name } : null;
}
