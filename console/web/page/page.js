// The page around the program: the canvas that shows the screen, the keys,
// the buttons, the error dialog and the start of each run. It runs before
// the program's code is set up; the program calls back through
// window.schemesPage. (The build's JavaScript optimiser reads no syntax newer
// than ES2019: no ?. or ??.)
window.schemesPage = (() => {
  const kWidth = 640;
  const kHeight = 350;

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(kWidth, kHeight);
  const pauseButton = document.getElementById('pause');
  const againButton = document.getElementById('run-again');
  const keypad = document.getElementById('keypad');
  const dialog = document.getElementById('error-dialog');

  let running = false;
  let frameRequested = false;
  let inputWaiters = [];
  let dialogAnswer = null;  // resolves the open dialog
  const page = { firstFrameAt: null };

  // ---- The screen ------------------------------------------------------

  // Drawn in the browser's next frame, and only when the program changed
  // the pixels or the palette since the last one.
  function screenChanged() {
    if (frameRequested) return;
    frameRequested = true;
    requestAnimationFrame(drawFrame);
  }

  function drawFrame() {
    frameRequested = false;
    const pixels = Module._schemes_web_frame();
    if (!pixels) return;
    image.data.set(HEAPU8.subarray(pixels, pixels + kWidth * kHeight * 4));
    context.putImageData(image, 0, 0);
    if (page.firstFrameAt === null) page.firstFrameAt = performance.now();
  }

  // The largest size that fits the stage with the screen's proportions.
  function fitScreen() {
    const width = Math.min(stage.clientWidth, (stage.clientHeight * kWidth) / kHeight);
    canvas.style.width = `${width}px`;
    canvas.style.height = `${(width * kHeight) / kWidth}px`;
  }
  new ResizeObserver(fitScreen).observe(stage);

  // ---- Keys ------------------------------------------------------------

  function inputArrived() {
    const waiters = inputWaiters;
    inputWaiters = [];
    for (const wake of waiters) wake();
  }

  function nextInput() {
    return new Promise((resolve) => inputWaiters.push(resolve));
  }

  // Hands one key press to the program; returns whether it took it.
  function press(key, code) {
    const characters = [...key];
    const character = characters.length === 1 ? key.codePointAt(0) : 0;
    stringToUTF8(key, Module._schemes_web_key_name(), 64);
    stringToUTF8(code, Module._schemes_web_key_code(), 64);
    const taken = Module._schemes_web_key(character) !== 0;
    showPause();
    inputArrived();
    return taken;
  }

  function togglePause() {
    Module._schemes_web_pause();
    showPause();
    inputArrived();
  }

  function showPause() {
    pauseButton.textContent = Module._schemes_web_paused() ? 'Resume' : 'Pause';
  }

  // Keys typed anywhere in the page but the dialog and the buttons go to the
  // program.
  document.addEventListener('keydown', (event) => {
    if (!running || event.isComposing || dialog.open) return;
    if (event.target !== canvas && event.target !== document.body) return;
    // The browser's own shortcuts stay the browser's; AltGr still types.
    const altGraph = event.getModifierState('AltGraph');
    if (!altGraph && (event.ctrlKey || event.metaKey || event.altKey)) return;
    if (event.key === 'Pause') {
      togglePause();
      event.preventDefault();
      return;
    }
    // Function keys reach the program and keep their meaning to the
    // browser (reload, full screen); the others are the program's alone.
    if (press(event.key, event.code) && !/^F\d+$/.test(event.key)) event.preventDefault();
  });

  stage.addEventListener('pointerdown', () => canvas.focus());

  for (const button of keypad.querySelectorAll('button')) {
    // The canvas keeps the focus, so that a keyboard still works after a tap.
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      if (running) press(button.dataset.key, button.dataset.code);
      canvas.focus();
    });
  }

  // ---- The buttons -----------------------------------------------------

  pauseButton.addEventListener('click', () => {
    if (running) togglePause();
    canvas.focus();
  });

  // The whole page goes full screen, so that its buttons and keys stay at
  // hand on a projector or a tablet.
  const fullScreenButton = document.getElementById('full-screen');
  const root = document.documentElement;
  fullScreenButton.addEventListener('click', () => {
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else if (root.requestFullscreen || root.webkitRequestFullscreen) {
      (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
    }
    canvas.focus();
  });
  for (const change of ['fullscreenchange', 'webkitfullscreenchange']) {
    document.addEventListener(change, () => {
      const full = Boolean(document.fullscreenElement || document.webkitFullscreenElement);
      fullScreenButton.textContent = full ? 'Leave full screen' : 'Full screen';
    });
  }

  document.getElementById('save-picture').addEventListener('click', () => {
    canvas.toBlob((blob) => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = 'scheme.png';
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }, 'image/png');
    canvas.focus();
  });

  const keysButton = document.getElementById('show-keys');
  function showKeypad(shown) {
    keypad.hidden = !shown;
    keysButton.setAttribute('aria-pressed', String(shown));
  }
  keysButton.addEventListener('click', () => {
    showKeypad(keypad.hidden);
    canvas.focus();
  });
  // On a touch screen the key row is there from the start.
  showKeypad(window.matchMedia('(pointer: coarse)').matches);

  againButton.addEventListener('click', () => {
    if (!running) start();
  });

  // ---- The error dialog ------------------------------------------------

  function askToContinue(number, step, message) {
    document.getElementById('error-title').textContent = `Unhandled Error #${number}`;
    document.getElementById('error-text').textContent = `Line:${step}\n${message}\nContinue?`;
    return new Promise((resolve) => {
      dialogAnswer = resolve;
      dialog.showModal();
      document.getElementById('error-yes').focus();
    });
  }

  function answerDialog(yes) {
    if (!dialogAnswer) return;
    const resolve = dialogAnswer;
    dialogAnswer = null;
    dialog.close();
    canvas.focus();
    resolve(yes ? 1 : 0);
  }

  document.getElementById('error-yes').addEventListener('click', () => answerDialog(true));
  document.getElementById('error-no').addEventListener('click', () => answerDialog(false));
  dialog.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      answerDialog(true);
    }
  });
  // Escape closes a modal dialog: that is No.
  dialog.addEventListener('cancel', (event) => {
    event.preventDefault();
    answerDialog(false);
  });

  // ---- Runs ------------------------------------------------------------

  function start() {
    running = true;
    againButton.hidden = true;
    pauseButton.disabled = false;
    document.body.dataset.state = 'running';
    canvas.focus();
    ccall('schemes_web_run', null, [], [], { async: true }).then(
      () => ended(),
      (error) => {
        console.error('Schemes stopped:', error);
        ended();
      });
  }

  // The last screen stays; a new run can start in the same page.
  function ended() {
    running = false;
    inputWaiters = [];
    showPause();
    pauseButton.disabled = true;
    againButton.hidden = false;
    document.body.dataset.state = 'ended';
    screenChanged();
  }

  function titleChanged(title) {
    document.title = title;
  }

  // A turn for the browser (input, drawing) in the middle of a long stretch
  // of computation; a message comes back sooner than a timer would.
  const channel = new MessageChannel();
  let channelWaiter = null;
  channel.port1.onmessage = () => {
    const wake = channelWaiter;
    channelWaiter = null;
    if (wake) wake();
  };
  function yieldToBrowser() {
    return new Promise((resolve) => {
      channelWaiter = resolve;
      channel.port2.postMessage(0);
    });
  }

  Module.onRuntimeInitialized = start;

  return Object.assign(page, {
    screenChanged, nextInput, askToContinue, titleChanged, yieldToBrowser,
  });
})();
