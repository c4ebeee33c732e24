// What the teacher's view and the course platform's report say of each
// answer of a practice (practice_score.js): the winding it belongs to and
// the rule of the tracing that places its coil side, by the names the
// platform's report shows (practice_reasons.js tells the same rules in
// sentences), and the answers counted right and wrong by rule, per winding.

// The rules in the order the tracing meets them. A side whose count runs
// round the stator, past slot Z or slot 1, is counted under `wrap`
// whichever rule brought the count there: that is the step students miss.
export const kRules = ['start', 'phase-shift', 'coil-pitch', 'next-coil', 'next-pole-pair', 'wrap'];

const kRuleOfTracing = {
  phaseStart: 'start',
  phaseShift: 'phase-shift',
  coilPitch: 'coil-pitch',
  nextCoil: 'next-coil',
  nextPolePair: 'next-pole-pair',
  nextPolePairSameWay: 'next-pole-pair',
};

// The rule of an answer's side, or null where the program's tracing names
// none (parameters that make no whole winding).
export function ruleOf(answer) {
  const rule = kRuleOfTracing[answer.rule] ?? null;
  const wrap = answer.placement?.wrap;
  return rule && wrap && wrap !== 'none' ? 'wrap' : rule;
}

// The winding an answer belongs to: { number (1 ..: its place in a set of
// windings), z, p, y1 }. An answer of a set names its own; otherwise it is
// the run's, whose typed values are `values`.
export function windingOf(answer, values) {
  if (answer.winding) return answer.winding;
  return { number: 1, z: String(values[0] ?? ''), p: String(values[1] ?? ''), y1: String(values[2] ?? '') };
}

// The answers counted by winding and rule: [{ winding, rules: [{ rule,
// right, wrong }] }], the windings in the order of their numbers, each
// one's rules in kRules' order and only those asked. An answer whose side
// no rule places counts in none.
export function tallyByRule(answers, values) {
  const windings = new Map();
  for (const answer of answers) {
    const rule = ruleOf(answer);
    if (!rule) continue;
    const winding = windingOf(answer, values);
    if (!windings.has(winding.number)) windings.set(winding.number, { winding, counts: {} });
    const counts = windings.get(winding.number).counts;
    counts[rule] ??= { rule, right: 0, wrong: 0 };
    counts[rule][answer.right ? 'right' : 'wrong'] += 1;
  }
  return [...windings.values()].sort((a, b) => a.winding.number - b.winding.number).map(({ winding, counts }) => ({
    winding, rules: kRules.filter((rule) => counts[rule]).map((rule) => counts[rule]),
  }));
}
