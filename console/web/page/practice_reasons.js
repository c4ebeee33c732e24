// Why a coil side lies where it does, in one sentence of the page's
// language: the rule of the program's own tracing that placed it, as the
// program tells it with each side it asks for (coilSideAhead in
// practice_question.js): how the path comes to the side (over the end connection
// above the slots, under the one below, through the connection between
// coil groups, or as the phase begins), from which slot it counts, how many
// slots, which way, and whether the count goes round the stator past slot
// Z or slot 1. The page adds no rule of its own.
import { phaseName } from './phases.js';
import { say } from './words.js';

// side: { phase, slot, rule, from, slots, backwards, wrap, lastSlot }, the
// numbers as the program writes them.
function reached(side) {
  const params = { slot: side.slot, z: side.lastSlot };
  if (side.wrap === 'pastLastSlot') return say('practiceTargetPastZ', params);
  if (side.wrap === 'beforeFirstSlot') return say('practiceTargetBeforeOne', params);
  return say('practiceTarget', params);
}

// The sentence, or null where the program's tracing makes no winding that
// one of them tells (parameters that are not a whole winding).
export function whyOf(side) {
  const params = { from: side.from, slots: side.slots, target: reached(side) };
  switch (side.rule) {
    case 'phaseStart':
      return say('practiceWhyStart', { slot: side.slot });
    case 'phaseShift':
      if (side.backwards) return null;
      return say('practiceWhyShift', Object.assign(params, {
        phase: phaseName(side.phase), previous: phaseName(side.phase - 1),
      }));
    case 'coilPitch':
      return say(side.backwards ? 'practiceWhyCoilPitchBack' : 'practiceWhyCoilPitch', params);
    case 'nextCoil':
      return say(side.backwards ? 'practiceWhyNextCoilBack' : 'practiceWhyNextCoil', params);
    case 'nextPolePair':
      return side.backwards ? null : say('practiceWhyNextPolePair', params);
    // The connection between coil groups where the groups aid: the next
    // group is traced the same way, `from` is the group before's first side.
    case 'nextPolePairSameWay':
      return side.backwards ? null : say('practiceWhyNextPolePairAiding', params);
    default:
      return null;
  }
}
