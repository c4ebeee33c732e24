// The page's buttons: Pause, Keys, Save picture, Full screen and Run again.
// Each gives the keyboard back to the program when it has done its work.
(function (parts) {
  const pauseButton = document.getElementById('pause');
  const againButton = document.getElementById('run-again');
  const keysButton = document.getElementById('show-keys');
  const fullScreenButton = document.getElementById('full-screen');

  const pauseListeners = [];

  // Called after every key press: the page changes only when the pause did.
  // `quietly`: the caption keeps what it says (after a single step, the
  // step's sentence).
  let shownPaused = false;
  function showPause(quietly) {
    const paused = Module._schemes_web_paused() !== 0;
    if (paused === shownPaused) return;
    shownPaused = paused;
    parts.words.put(pauseButton, paused ? 'resume' : 'pause');
    parts.tracing.pauseChanged(paused, quietly);
    for (const listener of pauseListeners) listener(paused);
  }

  pauseButton.addEventListener('click', () => {
    if (parts.run.running()) parts.keys.togglePause();
    parts.screen.focus();
  });

  // The whole page goes full screen, so that its buttons and keys stay at
  // hand on a projector or a tablet.
  const root = document.documentElement;
  fullScreenButton.addEventListener('click', () => {
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else if (root.requestFullscreen || root.webkitRequestFullscreen) {
      (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
    }
    parts.screen.focus();
  });
  for (const change of ['fullscreenchange', 'webkitfullscreenchange']) {
    document.addEventListener(change, () => {
      const full = Boolean(document.fullscreenElement || document.webkitFullscreenElement);
      parts.words.put(fullScreenButton, full ? 'leaveFullScreen' : 'fullScreen');
    });
  }

  document.getElementById('save-picture').addEventListener('click', () => {
    parts.screen.canvas.toBlob((blob) => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = 'scheme.png';
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }, 'image/png');
    parts.screen.focus();
  });

  function showKeypad(shown) {
    parts.keys.showKeypad(shown);
    keysButton.setAttribute('aria-pressed', String(shown));
  }
  keysButton.addEventListener('click', () => {
    showKeypad(!parts.keys.keypadShown());
    parts.screen.focus();
  });
  // On a touch screen the key row is there from the start.
  keysButton.setAttribute('aria-pressed', String(window.matchMedia('(pointer: coarse)').matches));

  againButton.addEventListener('click', () => {
    if (!parts.run.running()) parts.run.start();
  });

  // While a run goes on, Pause works and Run again is hidden.
  function showRunning(running) {
    againButton.hidden = running;
    pauseButton.disabled = !running;
    if (!running) showPause();
  }

  parts.controls = { showPause, showRunning, onPauseChanged: (listener) => pauseListeners.push(listener) };
})(pageParts);
