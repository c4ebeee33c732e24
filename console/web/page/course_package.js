// The package the teacher's dialog makes (course_dialog.js): a zip with
// the manifest (course_manifest.js) and the page's own file, written again
// from the parts that stand in it as the build wrote them (page_file.js):
// the shell, kept as text for this, the style sheet and the script
// elements, whose text the browser keeps as it stands whatever the page
// does, so that the file is the same wherever the page was opened (a file,
// a web host, a course platform's frame). This module and its zip library
// stand in the page compressed and are run only when the dialog is opened;
// its exports stay on window.schemesCoursePackage.
import { Zip, ZipPassThrough, strToU8 } from 'fflate';
import { manifestText, packageFileName } from './course_manifest.js';
import { pageFile } from './page_file.js';

// The page's file: `pageScript` is the page's own script element (the one
// without an id: scripts the page adds later have none either).
export function ownPageFile(pageScript) {
  const scripts = [...document.scripts].filter((script) => script.id || script === pageScript)
    .map((script) => ({ type: script.getAttribute('type'), id: script.id, text: script.textContent }));
  const styles = document.head.querySelector('style').textContent;
  return pageFile(document.getElementById('page-shell').textContent, styles, scripts);
}

// The files stored as they are: the page's large parts are compressed
// already (deflating them again saves a third of the zip, and the deflate
// code would weigh on every page).
function zipped(files) {
  const parts = [];
  const zip = new Zip((error, bytes) => {
    if (error) throw error;
    parts.push(bytes);
  });
  for (const [name, bytes] of Object.entries(files)) {
    const file = new ZipPassThrough(name);
    zip.add(file);
    file.push(bytes, true);
  }
  zip.end();
  return new Blob(parts, { type: 'application/zip' });
}

// The zip for `settings` as course_settings.js checked them: { name, blob }.
export function coursePackage(settings, pageScript) {
  const files = {
    'imsmanifest.xml': strToU8(manifestText(settings.version, settings)),
    'schemes.html': strToU8(ownPageFile(pageScript)),
  };
  return { name: packageFileName(settings.version, settings.title), blob: zipped(files) };
}
