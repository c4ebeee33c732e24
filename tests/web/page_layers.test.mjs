// The page's modules stand in layers, each importing only from its own
// layer and those below it, and no import leads in a circle. The layers,
// from the bottom: the run's state and the program's calls, with the
// basics every part uses (words, the screen, the link); what controls the
// run; the views; main.js on top. A new module must be placed in the table
// below. The imports are read from the modules' source with acorn, as the
// bundler reads them.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { parse } from 'acorn';

const pageDirectory = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../console/web/page');

const kLayers = [
  ['state', [
    'run_state.js', 'run_rules.js', 'program.js', 'screen.js', 'words.js', 'link.js', 'notice.js',
    'practice_score.js', 'course_records.js', 'practice_exercises.js', 'phases.js', 'decimal.js',
    'embedded.js', 'first_screen.js', 'metrics.js', 'course_settings.js', 'course_manifest.js',
    'page_file.js', 'course_package.js', 'course_progress.js', 'answer_rules.js', 'course_interactions.js',
  ]],
  ['control', [
    'run.js', 'keys.js', 'pausing.js', 'replay.js', 'stepping.js', 'timeline_moves.js', 'program_news.js',
    'practice_choice.js', 'practice_question.js', 'group_choice.js', 'practice_set.js',
  ]],
  ['views', [
    'controls.js', 'step_buttons.js', 'timeline.js', 'pace.js', 'pace_keys.js', 'caption.js',
    'caption_room.js', 'run_caption.js', 'step_sentences.js', 'table.js', 'practice_panel.js',
    'practice_reasons.js', 'practice_room.js', 'practice_review.js', 'side_mark.js', 'print.js', 'picture.js',
    'course.js', 'copy_link.js', 'palette.js', 'title.js', 'help.js', 'dialog.js', 'winding_factors.js',
    'course_dialog.js', 'practice_rules.js',
  ]],
  ['top', ['main.js']],
];

// Each module's imports of the page's own modules (by file name; the npm
// packages' and the build's are not the page's), from { file: source }.
function importsOf(sources) {
  const imports = new Map();
  for (const [file, source] of Object.entries(sources)) {
    const program = parse(source, { ecmaVersion: 'latest', sourceType: 'module' });
    const found = program.body
      .filter((node) => /^(Import|ExportNamed|ExportAll)Declaration$/.test(node.type) && node.source)
      .map((node) => node.source.value)
      .filter((from) => from.startsWith('./'))
      .map((from) => from.slice(2));
    imports.set(file, [...new Set(found)]);
  }
  return imports;
}

// The import circles, each as the files in order, the first again at the
// end; one for each group of modules that import each other round.
function circles(imports) {
  const found = [];
  const done = new Set();
  const visit = (file, trail) => {
    const at = trail.indexOf(file);
    if (at >= 0) {
      found.push([...trail.slice(at), file]);
      return;
    }
    if (done.has(file)) return;
    for (const next of imports.get(file) ?? []) visit(next, [...trail, file]);
    done.add(file);
  };
  for (const file of [...imports.keys()].sort()) visit(file, []);
  return found;
}

// What breaks the layers, as sentences naming the files: a module no layer
// holds, a layer's module that is missing, an import upwards, an import of
// a module that is not there, and every circle.
function layerProblems(sources, layers) {
  const layerOf = new Map();
  layers.forEach(([name, files], rank) => files.forEach((file) => layerOf.set(file, { name, rank })));
  const imports = importsOf(sources);
  const problems = [];
  for (const file of Object.keys(sources)) {
    if (!layerOf.has(file)) problems.push(`${file} stands in no layer`);
  }
  for (const file of layerOf.keys()) {
    if (!(file in sources)) problems.push(`${file} is in the layers but not in the page`);
  }
  for (const [file, imported] of imports) {
    for (const to of imported) {
      if (!(to in sources)) {
        problems.push(`${file} imports ${to}, which is not there`);
      } else if (layerOf.has(file) && layerOf.has(to) && layerOf.get(to).rank > layerOf.get(file).rank) {
        problems.push(`${file} (${layerOf.get(file).name}) imports ${to} (${layerOf.get(to).name}), a higher layer`);
      }
    }
  }
  for (const circle of circles(imports)) problems.push(`an import circle: ${circle.join(' → ')}`);
  return problems;
}

function pageSources() {
  const files = readdirSync(pageDirectory).filter((file) => file.endsWith('.js'));
  return Object.fromEntries(files.map((file) => [file, readFileSync(path.join(pageDirectory, file), 'utf8')]));
}

test('the page\'s modules stand in layers: no import upwards, none in a circle', () => {
  const sources = pageSources();
  assert.ok(Object.keys(sources).length > 40, 'the page\'s modules');
  assert.deepEqual(layerProblems(sources, kLayers), []);
});

test('the check names the files of an import upwards and of a circle', () => {
  const layers = [['state', ['state.js']], ['views', ['a.js', 'b.js', 'c.js']], ['top', ['main.js']]];
  const cases = [
    [{ 'state.js': '', 'a.js': 'import "./state.js";', 'main.js': 'import "./a.js";' }, []],
    [{ 'state.js': 'import { x } from "./a.js";', 'a.js': 'export const x = 1;' },
      ['state.js (state) imports a.js (views), a higher layer']],
    [{ 'a.js': 'import { b } from "./b.js"; export const a = 1;', 'b.js': 'export { a as b } from "./a.js";' },
      ['an import circle: a.js → b.js → a.js']],
    [{ 'a.js': 'import "./b.js";', 'b.js': 'import "./c.js";', 'c.js': 'import "./a.js";', 'main.js': '' },
      ['an import circle: a.js → b.js → c.js → a.js']],
    [{ 'a.js': 'import "./gone.js"; import "npm-package";', 'd.js': '' },
      ['d.js stands in no layer', 'a.js imports gone.js, which is not there']],
  ];
  for (const [sources, problems] of cases) {
    const present = Object.fromEntries(layers.flatMap(([, files]) => files).map((file) => [file, '']));
    assert.deepEqual(layerProblems({ ...present, ...sources }, layers), problems, JSON.stringify(sources));
  }
});
