// The timeline: a range from 0 (the slot grid before the first tracing
// step) to the number of tracing steps drawn so far, all phases counted.
// Its end is the live screen. Moving it back pauses the program and shows
// the screen exactly as it stood when that many steps had been drawn (the
// program records them: schemes_web_show_position); moving it to the end
// shows the live screen again, still paused. After a run it still works.
// The caption says which step's screen is shown.
// ?timeline=off runs without recording, for the page's measurement only.
(function (parts) {
  const range = document.getElementById('timeline');
  const recording = new URLSearchParams(location.search).get('timeline') !== 'off';
  let drawn = 0;  // tracing steps drawn: the range's end
  let shown = null;  // the recorded position shown, or null for the live screen
  let recorded = false;  // a position is recorded in this run
  let steps = [];  // the steps drawn, for the caption: step N at N - 1

  // The range follows the steps at most once a frame: at top speed they
  // come far faster than anyone can see.
  let updateAsked = false;
  function askUpdate() {
    if (updateAsked) return;
    updateAsked = true;
    requestAnimationFrame(() => {
      updateAsked = false;
      update();
    });
  }

  function update() {
    range.disabled = !recorded;
    range.max = String(drawn);
    range.value = String(shown === null ? drawn : shown);
    parts.words.put(range, 'timelineValue', { position: Number(range.value), steps: drawn },
                    'aria-valuetext');
    parts.stepping.refresh();
  }

  function captionOf(position) {
    if (position === 0) return () => parts.words.say('timelineGrid');
    const step = steps[position - 1];
    return () => parts.words.say('timelineStep', {
      position, steps: drawn, sentence: parts.tracing.sentenceOf(step),
    });
  }

  // Shows position `position`, 0 .. drawn; the end is the live screen.
  function show(position) {
    if (!recorded) return;
    const to = Math.max(0, Math.min(position, drawn));
    if (to < drawn) {
      if (parts.run.running() && Module._schemes_web_paused() === 0) parts.keys.togglePause();
      shown = to;
      Module._schemes_web_show_position(to);
      parts.caption.show(captionOf(to));
    } else {
      const wasShown = shown;
      shown = null;
      Module._schemes_web_show_position(-1);
      if (wasShown !== null) parts.tracing.captionAgain();
    }
    parts.screen.changed();
    update();
  }

  range.addEventListener('input', () => show(Number(range.value)));
  parts.words.onChange(update);

  // Any key or Resume lets the program go on: the live screen again.
  parts.controls.onPauseChanged((paused) => {
    if (!paused && shown !== null && parts.run.running()) show(drawn);
  });

  parts.tracing.listen({
    runStarts() {
      drawn = 0;
      shown = null;
      recorded = false;
      steps = [];
      update();
    },
    stepBegins(phase, step, overall) {
      if (overall !== 1 || !recording) return;
      recorded = true;
      update();
    },
    stepDrawn(step) {
      drawn = recording ? Module._schemes_web_timeline_size() - 1 : step.overall;
      if (recording) steps[step.overall - 1] = step;
      if (shown === null && parts.run.running() && Module._schemes_web_paused() === 0) askUpdate();
      else update();
    },
  });

  parts.timeline = {
    recording: () => recording,
    // The position shown, the end when the live screen is.
    position: () => (shown === null ? drawn : shown),
    end: () => drawn,
    reviewing: () => shown !== null,
    usable: () => recorded,
    show,
  };
})(pageParts);
