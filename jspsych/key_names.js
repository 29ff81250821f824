// The study's keys as the prompt names them to the participant, in each
// language: the arrow keys by their arrows, the space bar in words, a
// character as its key cap shows it (a capital, unless the study tells
// small and capital letters apart), any other key by its
// KeyboardEvent.key name ("Enter", "Escape").

const Arrows = {ArrowUp: '↑', ArrowDown: '↓', ArrowLeft: '←', ArrowRight: '→'};

const SpaceBar = {ja: 'スペース', en: 'the space bar'};

function keyName(key, language, caseSensitive) {
  if (key in Arrows)
    return Arrows[key];
  if (key === ' ')
    return SpaceBar[language];
  return [...key].length === 1 && !caseSensitive ? key.toUpperCase() : key;
}

// "A", "A or B", "A, B or C"; in Japanese "AかB".
function alternatives(names, language) {
  if (language === 'ja')
    return names.join('か');
  return names.length < 2 ? names.join('') : `${names.slice(0, -1).join(', ')} or ${names.at(-1)}`;
}

// The adjust keys, longer then shorter: "矢印↑↓キー", "the ↑ ↓ arrow keys"
// for two arrows, "Wキー（長く）とSキー（短く）", "W (longer) and S (shorter)"
// for any others.
export function adjustKeysPhrase([longer, shorter], language, caseSensitive) {
  const [a, b] = [longer, shorter].map(key => keyName(key, language, caseSensitive));
  const arrows = longer in Arrows && shorter in Arrows;
  if (language === 'ja')
    return arrows ? `矢印${a}${b}キー` : `${a}キー（長く）と${b}キー（短く）`;
  return arrows ? `the ${a} ${b} arrow keys` : `${a} (longer) and ${b} (shorter)`;
}

// The finish keys, with more ways to finish (a button's label) before them:
// "「決定」かEnterキーかスペースキー", "Done, Enter or the space bar".
export function finishPhrase(keys, language, caseSensitive, before = []) {
  const names = keys.map(key => keyName(key, language, caseSensitive));
  return alternatives([...before, ...names.map(name => (language === 'ja' ? `${name}キー` : name))], language);
}
