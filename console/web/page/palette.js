// The palette control: the program's own colours, or the light palette made
// for a white page (projectors, print), switched at any time, from the
// start with ?palette=light. The program converts what is shown, the
// timeline's screens too (schemes_web_set_palette), so Save picture saves
// what is shown.
(function (parts) {
  const select = document.getElementById('palette');
  let loaded = false;  // the program is there to convert the screen

  function apply() {
    document.body.dataset.palette = select.value;
    if (!loaded) return;
    Module._schemes_web_set_palette(select.value === 'light' ? 1 : 0);
    parts.screen.changed();
  }
  select.addEventListener('change', apply);

  parts.palette = {
    name: () => select.value,
    // The page is in place: the link's palette, if it names one.
    start() {
      select.value = parts.links.palette() || 'standard';
      apply();
    },
    // The program is loaded (at each run's start).
    programLoaded() {
      loaded = true;
      apply();
    },
  };
})(pageParts);
