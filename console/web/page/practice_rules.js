// The teacher's view of a practice, at its end (a set's, after its last
// winding): for each winding, how many
// coil sides each rule of the tracing placed that were answered right at
// the first try, and how many wrongly (answer_rules.js), so that a teacher
// sees which step the student misses. Shown in the practice panel's
// summary, a rule a row, and on the printed answer sheet (print.js), a
// rule a column.
import { tallyByRule } from './answer_rules.js';
import { answersOfAttempt, listenToScore } from './practice_score.js';
import { listenToRun, runState } from './run_state.js';
import { put } from './words.js';

const kRuleWords = {
  start: 'practiceRuleStart',
  'phase-shift': 'practiceRulePhaseShift',
  'coil-pitch': 'practiceRuleCoilPitch',
  'next-coil': 'practiceRuleNextCoil',
  'next-pole-pair': 'practiceRuleNextPolePair',
  wrap: 'practiceRuleWrap',
};
// The rows of the answers counted, where the rules stand across.
const kCountWords = { right: 'practiceRulesRight', wrong: 'practiceRulesWrong' };

const panelRules = document.getElementById('practice-rules');
let tally = [];  // of the practice that ended, until the next run

function cell(tag, key, params) {
  const element = document.createElement(tag);
  if (key) put(element, key, params);
  return element;
}

function number(tag, value) {
  const element = document.createElement(tag);
  element.textContent = String(value);
  return element;
}

// One winding's table: a rule a row (Rule, Right, Wrong), or `across`, a
// rule a column with a row of the right and one of the wrong answers.
function ruleTable({ winding, rules }, across) {
  const table = document.createElement('table');
  table.dataset.winding = String(winding.number);
  table.createCaption().append(cell('span', 'practiceRulesWinding', winding));
  const head = table.createTHead().insertRow();
  const body = table.createTBody();
  head.append(cell('th', 'practiceRulesRule'));
  const ruleName = (rule) => {
    const name = cell('th', kRuleWords[rule]);
    name.dataset.rule = rule;
    name.scope = across ? 'col' : 'row';
    return name;
  };
  if (across) {
    head.append(...rules.map(({ rule }) => ruleName(rule)));
    for (const [field, key] of Object.entries(kCountWords)) {
      const row = body.insertRow();
      const name = cell('th', key);
      name.scope = 'row';
      row.append(name, ...rules.map((counts) => number('td', counts[field])));
    }
  } else {
    head.append(cell('th', 'practiceRulesRight'), cell('th', 'practiceRulesWrong'));
    for (const { rule, right, wrong } of rules) {
      body.insertRow().append(ruleName(rule), number('td', right), number('td', wrong));
    }
  }
  for (const th of head.children) th.scope ||= 'col';
  return table;
}

// Writes the view of the practice that ended into `container`, under its
// title, or empties and hides it where none has.
export function writeRuleTables(container, across) {
  container.hidden = tally.length === 0;
  container.replaceChildren(...(tally.length === 0 ? []
    : [cell(across ? 'h2' : 'h3', 'practiceRulesTitle'), ...tally.map((entry) => ruleTable(entry, across))]));
}

listenToRun({
  runShown() {
    tally = [];
    writeRuleTables(panelRules, false);
  },
});

// At the end of the attempt: every winding of a set, each in a table.
listenToScore({
  attemptEnds() {
    tally = tallyByRule(answersOfAttempt(), runState().values);
    writeRuleTables(panelRules, false);
  },
});
