// The page around the program: small modules, one concern each, each
// importing what it uses, in layers (the run's state and the program's
// calls, what controls the run, the views; this module on top). This one
// hands the program the calls it makes (window.schemesPage, from
// web_host.cpp, page_tracing.cpp and practice_questions.cpp), writes the
// page and starts the first run once the program is loaded.
// window.schemesPage also carries the page's own figures (metrics.js).
import { startCourse } from './course.js';
import { askToContinue } from './dialog.js';
import { firstScreen } from './first_screen.js';
import { startGroups } from './group_choice.js';
import { linkLanguage, linkPalette, linkValueKeys, startLinks } from './link.js';
import { metrics } from './metrics.js';
import { paletteName, startPalette } from './palette.js';
import { coilSideAhead } from './practice_question.js';
import { loadProgram, nextInput, whenLoaded } from './program.js';
import { endPromptShown, numberEntered, stepBegins, stepDrawn } from './program_news.js';
import { startFirstRun, yieldToBrowser } from './run.js';
import { screenChanged, showFirstScreen } from './screen.js';
import { titleChanged } from './title.js';
import { loadOtherWords, loadWords, startWords, tellLanguage } from './words.js';
import './caption_room.js';
import './controls.js';
import './copy_link.js';
import './course_dialog.js';
import './help.js';
import './pace.js';
import './pace_keys.js';
import './picture.js';
import './practice_panel.js';
import './practice_review.js';
import './print.js';
import './run_caption.js';
import './step_buttons.js';
import './table.js';
import './timeline.js';
import './winding_factors.js';

window.schemesPage = Object.assign(metrics, {
  screenChanged,
  nextInput,
  askToContinue,
  titleChanged,
  yieldToBrowser,
  numberEntered,
  stepBegins,
  stepDrawn,
  endPromptShown,
  coilSideAhead,
});

// The page is written once its words are read; only then may it be
// painted. A course platform's launch data, read first, is the exercise of
// the first run, and may name the language to write it in. Writing the
// words, what follows from the language and showing the page are tasks of
// their own, so that none keeps the browser busy long; the first screen's picture in the link's palette is decoded
// meanwhile. The page shows the program's first screen from then on,
// unless the first run types values (its first frame shows them typed).
// The program is loaded once that is painted.
firstScreen(linkPalette() === 'light');
const written = loadWords()
  .then(() => {
    startCourse();
    return loadWords(linkLanguage());
  })
  .then(startWords)
  .then(yieldToBrowser)
  .then(tellLanguage)
  .then(yieldToBrowser)
  .then(() => {
    startLinks();
    startPalette();
    startGroups();
    return linkValueKeys() === '' ? firstScreen(paletteName() === 'light') : null;
  })
  .then((picture) => {
    if (picture) showFirstScreen(picture);
    delete document.documentElement.dataset.words;
    afterPaint(loadProgram);
  });

// In a task after the browser's next paint; where it paints nothing (a
// hidden tab), after a moment.
function afterPaint(then) {
  let done = false;
  const once = () => {
    if (done) return;
    done = true;
    then();
  };
  requestAnimationFrame(() => setTimeout(once, 0));
  setTimeout(once, 100);
}
// The first run starts in a task of its own once the program is loaded
// and the other languages' words are read too, so that loading the program
// and its first stretch of drawing do not keep the browser busy together,
// and a language chosen during the run is written at once.
const allWords = written.then(loadOtherWords);
whenLoaded(() => allWords.then(() => setTimeout(startFirstRun, 0)));
