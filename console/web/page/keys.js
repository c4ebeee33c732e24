// Key presses for the program: the keyboard anywhere in the page but the
// dialogs and the controls, and the on-screen keys. The program waits for
// the next input through nextInput().
(function (parts) {
  const keypad = document.getElementById('keypad');
  let inputWaiters = [];

  function inputArrived() {
    const waiters = inputWaiters;
    inputWaiters = [];
    for (const wake of waiters) wake();
  }

  function nextInput() {
    return new Promise((resolve) => inputWaiters.push(resolve));
  }

  // A run that ended waits for nothing more.
  function forgetWaiters() {
    inputWaiters = [];
  }

  // Hands one key press to the program; returns whether it took it.
  function press(key, code) {
    const characters = [...key];
    const character = characters.length === 1 ? key.codePointAt(0) : 0;
    stringToUTF8(key, Module._schemes_web_key_name(), 64);
    stringToUTF8(code, Module._schemes_web_key_code(), 64);
    const taken = Module._schemes_web_key(character) !== 0;
    parts.controls.showPause();
    inputArrived();
    return taken;
  }

  function togglePause() {
    Module._schemes_web_pause();
    parts.controls.showPause();
    inputArrived();
  }

  document.addEventListener('keydown', (event) => {
    if (event.isComposing || parts.dialog.open() || parts.help.open()) return;
    const canvas = parts.screen.canvas;
    if (event.target !== canvas && event.target !== document.body) return;
    // After a run the arrows still move through its steps.
    if (!parts.run.running()) {
      if (parts.stepping.arrowKey(event.key)) event.preventDefault();
      return;
    }
    // The browser's own shortcuts stay the browser's; AltGr still types.
    const altGraph = event.getModifierState('AltGraph');
    if (!altGraph && (event.ctrlKey || event.metaKey || event.altKey)) return;
    // Tab moves between the page's controls, so that the screen is no trap
    // for the keyboard. The program loses nothing by it: a number refuses a
    // Tab, and where any key will do, any other key does.
    if (event.key === 'Tab') return;
    if (event.key === 'Pause') {
      togglePause();
      event.preventDefault();
      return;
    }
    // While paused, the arrows move through the steps (stepping.js).
    if (parts.stepping.arrowKey(event.key)) {
      event.preventDefault();
      return;
    }
    // Function keys reach the program and keep their meaning to the
    // browser (reload, full screen); the others are the program's alone.
    if (press(event.key, event.code) && !/^F\d+$/.test(event.key)) event.preventDefault();
  });

  for (const button of keypad.querySelectorAll('button')) {
    // The canvas keeps the focus, so that a keyboard still works after a tap.
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      if (parts.run.running()) press(button.dataset.key, button.dataset.code);
      parts.screen.focus();
    });
  }

  // The styles show the keys on a touch screen until the page says otherwise.
  function showKeypad(shown) {
    document.body.dataset.keypad = shown ? 'shown' : 'hidden';
  }
  const keypadShown = () => getComputedStyle(keypad).display !== 'none';

  parts.keys = { nextInput, forgetWaiters, wake: inputArrived, togglePause, showKeypad, keypadShown };
})(pageParts);
