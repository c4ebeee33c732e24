// What the program tells the page about its run: the numbers as they are
// typed, and each tracing step as it begins and once it is drawn. From it
// the page writes the caption, grows the winding table and keeps the
// screen's accessible name up to date. Other parts follow the same calls
// through listen().
(function (parts) {
  const kPhaseNames = ['U', 'V', 'W'];
  const kEntries = ['entryZ', 'entryP', 'entryY1'];
  const listeners = [];
  let values = [];  // the numbers of this run, as typed
  let lastStep = null;  // the last tracing step drawn
  let lastCaption = null;
  let paused = false;

  function phaseName(phase) {
    return kPhaseNames[phase - 1] || String(phase);
  }

  function parameters() {
    return { z: values[0], p: values[1], y1: values[2] };
  }

  function caption(build) {
    lastCaption = build;
    if (!paused) parts.caption.show(build);
  }

  function captionSays(key, params) {
    caption(() => parts.words.say(key, params));
  }

  function tell(name, ...args) {
    for (const listener of listeners) {
      if (listener[name]) listener[name](...args);
    }
  }

  function runStarts() {
    values = [];
    lastStep = null;
    paused = false;
    parts.table.clear();
    parts.screen.name('screenStart');
    captionSays(kEntries[0]);
    tell('runStarts');
  }

  // A number entry ended with Enter; `text` is the entry as typed (an empty
  // entry gives 0).
  function numberEntered(text) {
    values.push(text === '' ? '0' : text);
    if (values.length < kEntries.length) {
      captionSays(kEntries[values.length]);
    } else if (values.length === kEntries.length) {
      parts.screen.name('screenDiagram', parameters());
      captionSays('gridDrawn', parameters());
    }
    tell('numberEntered', text);
  }

  function stepBegins(phase, step, overall, delaySeconds) {
    if (step === 1) {
      parts.screen.name('screenTracing', Object.assign(parameters(), { phase: phaseName(phase) }));
    }
    tell('stepBegins', phase, step, overall, delaySeconds);
  }

  // A step's sentence in the current language.
  function sentenceOf(step) {
    const words = parts.words;
    const segment = step.kind === 'coilSide'
      ? words.say(step.upwards ? 'coilSideUp' : 'coilSideDown', { slot: step.slot })
      // lead, endConnectionAbove, endConnectionBelow or bus: their messages.
      : words.say(step.kind, { from: step.from, to: step.to });
    const params = {
      phase: phaseName(step.phase), step: step.step, steps: step.steps, segment, labels: step.labels.join(', '),
    };
    return words.say(step.labels.length ? 'stepWithTerminals' : 'step', params);
  }

  // The last step's sentence (one function for every step, so that a fast
  // run makes no garbage of them).
  function stepSentence() {
    return sentenceOf(lastStep);
  }

  function lastSentence() {
    return `${stepSentence()} ${parts.words.say('drawingComplete')}`;
  }

  // step: { phase, step, steps, overall, kind, upwards, slot, from, to,
  // labels }, slots as the program writes numbers.
  function stepDrawn(step) {
    parts.table.stepDrawn(step, phaseName(step.phase));
    lastStep = step;
    if (step.phase === kPhaseNames.length && step.step === step.steps) {
      parts.screen.name('screenComplete', parameters());
      caption(lastSentence);
    } else {
      caption(stepSentence);
    }
    tell('stepDrawn', step);
  }

  function runEnded() {
    captionSays('runEnded');
    tell('runEnded');
  }

  // While paused the caption says so (unless `quietly`: after a single
  // step it goes on saying what the step drew); afterwards it says what it
  // said before.
  function pauseChanged(nowPaused, quietly) {
    if (nowPaused === paused) return;
    paused = nowPaused;
    if (paused && !quietly) parts.caption.say('paused');
    else if (!paused && lastCaption) parts.caption.show(lastCaption);
  }

  // The caption as the run has it now, after it said something else (the
  // timeline's screen moved back).
  function captionAgain() {
    if (paused) parts.caption.say('paused');
    else if (lastCaption) parts.caption.show(lastCaption);
  }

  parts.tracing = {
    runStarts, numberEntered, stepBegins, stepDrawn, runEnded, pauseChanged, sentenceOf, captionAgain,
    listen: (listener) => listeners.push(listener),
    values: () => values.slice(),
  };
})(pageParts);
