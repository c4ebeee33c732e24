// A tracing step in the page's words, as the caption and the timeline say
// it: step: { phase, step, steps, overall, kind, upwards, slot, from, to,
// labels }, slots as the program writes numbers.
import { phaseName } from './phases.js';
import { say } from './words.js';

// A step's segment in the current language. An end connection is drawn in
// two steps: from the coil side out to its apex (above the slots: up the
// screen; below them: down), then back to the next coil side.
function segmentOf(step) {
  const params = { from: step.from, to: step.to };
  switch (step.kind) {
    case 'coilSide':
      return say(step.upwards ? 'coilSideUp' : 'coilSideDown', { slot: step.slot });
    case 'endConnectionAbove':
      return say(step.upwards ? 'endConnectionAboveToApex' : 'endConnectionAboveFromApex', params);
    case 'endConnectionBelow':
      return say(step.upwards ? 'endConnectionBelowFromApex' : 'endConnectionBelowToApex', params);
    case 'bus':
      return say('groupConnection', params);
    default:
      return say('lead', params);
  }
}

// A step's sentence in the current language.
export function sentenceOf(step) {
  const params = { phase: phaseName(step.phase), step: step.step, steps: step.steps, segment: segmentOf(step) };
  if (!step.labels.length) return say('step', params);
  return say('stepWithTerminals', Object.assign(params, {
    terminals: step.labels.length, labels: step.labels.join(', '),
  }));
}
