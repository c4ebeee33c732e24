// The start and end of each run of the program, and the turns it gives the
// browser in the middle of long stretches of computation.
(function (parts) {
  let running = false;

  function start() {
    running = true;
    parts.controls.showRunning(true);
    document.body.dataset.state = 'running';
    parts.tracing.runStarts();
    parts.palette.programLoaded();
    parts.screen.focus();
    const recording = parts.timeline.recording() ? 1 : 0;
    ccall('schemes_web_run', null, ['string', 'string', 'number'],
          [parts.links.valueKeys(), parts.links.speedKeys(), recording], { async: true }).then(
      () => ended(),
      (error) => {
        console.error('Schemes stopped:', error);
        ended();
      });
  }

  // The last screen stays; a new run can start in the same page.
  function ended() {
    running = false;
    parts.keys.forgetWaiters();
    parts.controls.showRunning(false);
    document.body.dataset.state = 'ended';
    parts.tracing.runEnded();
    parts.screen.changed();
  }

  function titleChanged(title) {
    document.title = title;
  }

  // A message comes back sooner than a timer would.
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

  parts.run = { start, running: () => running, titleChanged, yieldToBrowser };
})(pageParts);
