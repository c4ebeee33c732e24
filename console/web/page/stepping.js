// Step and Step back, and the arrow keys while paused. Step back moves the
// timeline one position back. Step moves it forward through the recorded
// positions first; at the live end, while the program is paused during the
// tracing, it lets the program draw exactly one more tracing step at once
// and hold again (schemes_web_step).
(function (parts) {
  const stepButton = document.getElementById('step');
  const backButton = document.getElementById('step-back');
  let tracing = false;  // the first tracing step began and the last is not drawn
  let singleStep = false;  // a step under way from the Step button

  function programPaused() {
    return parts.run.running() && Module._schemes_web_paused() !== 0;
  }

  function canStepLive() {
    return tracing && !singleStep && programPaused();
  }

  function canStep() {
    return parts.timeline.reviewing() || canStepLive();
  }

  function canStepBack() {
    return parts.timeline.usable() && parts.timeline.position() > 0;
  }

  function refresh() {
    stepButton.disabled = !canStep();
    backButton.disabled = !canStepBack();
  }

  function step() {
    if (parts.timeline.reviewing()) {
      parts.timeline.show(parts.timeline.position() + 1);
    } else if (canStepLive() && Module._schemes_web_step() !== 0) {
      singleStep = true;
      parts.controls.showPause();
      parts.keys.wake();
    }
    refresh();
  }

  function stepBack() {
    if (canStepBack()) parts.timeline.show(parts.timeline.position() - 1);
  }

  // A button that becomes disabled would drop the focus; the screen takes it.
  function keepFocus(button) {
    if (button.disabled && document.activeElement === button) parts.screen.focus();
  }
  stepButton.addEventListener('click', () => {
    step();
    keepFocus(stepButton);
  });
  backButton.addEventListener('click', () => {
    stepBack();
    keepFocus(backButton);
  });

  // ← and → are Step back and Step while the program is paused, while the
  // timeline is moved back, and after a run; returns whether the key was
  // taken. Every other key goes to the program.
  // A paused program never reads the key that ends its pause, so taking
  // the arrows then takes nothing from it.
  function arrowKey(key) {
    if (key !== 'ArrowLeft' && key !== 'ArrowRight') return false;
    const held = parts.run.running() ? programPaused() || singleStep || parts.timeline.reviewing()
                                     : parts.timeline.usable();
    if (!held) return false;
    if (key === 'ArrowLeft') stepBack();
    else step();
    return true;
  }

  parts.controls.onPauseChanged(refresh);
  parts.tracing.listen({
    runStarts() {
      tracing = false;
      singleStep = false;
      refresh();
    },
    stepBegins(phase, step, overall) {
      if (overall === 1) tracing = true;
    },
    // The buttons follow with the timeline (its update refreshes them).
    stepDrawn(step) {
      if (step.phase === 3 && step.step === step.steps) tracing = false;
      if (singleStep) {
        // The program is paused again: the caption goes on with the step.
        singleStep = false;
        parts.controls.showPause(true);
        refresh();
      }
    },
    runEnded() {
      tracing = false;
      singleStep = false;
      refresh();
    },
  });

  parts.stepping = { refresh, arrowKey };
})(pageParts);
