// The settings of a package for a course platform, as the teacher gives
// them (the dialog on the page, or build-course.sh's options): the
// activity's title, the exercise set, the practice, the mastery score, the
// language the page opens in and the SCORM version. Each is checked as the
// page's link checks its values (and the values as the program's number
// entry takes keys); a bad one is named as [message key, parameters]. The
// set, practice and language become the item's launch data, a query of the
// link's form: one winding as z=..&p=..&y1=.., two or more as set=Z/p'/y1,...
// (none: the student types the values).
// The limits of what the link types and the page's languages are the
// caller's (the page's, or read from the sources by the build).

export const kDefaultTitle = 'Schemes: the winding diagram of a three-phase stator winding';
// A score of this or more passes where the teacher gives none.
export const kDefaultMastery = 80;
export const kMostWindings = 10;
// What a manifest's title holds (SCORM's 200 characters).
export const kLongestTitle = 200;

// Letters the number entry takes: digits, the point, the minus and the
// exponent's E.
const kNumberKeys = /^[0-9.Ee-]+$/;

// A set of windings, Z/p'/y1 separated by commas, each value at most
// `longest` characters the number entry takes: { windings (each [z, p, y1]
// as written), problems }. No winding at all: the student types the values.
export function checkSet(text, longest) {
  if (text.trim() === '') return { windings: [], problems: [] };
  const windings = text.split(',').map((winding) => winding.trim());
  if (windings.length > kMostWindings) {
    return { problems: [['courseSetCount', { most: kMostWindings }]] };
  }
  const problems = [];
  for (const winding of windings) {
    const values = winding.split('/').map((value) => value.trim());
    if (values.length !== 3 || !values.every((value) => value.length <= longest && kNumberKeys.test(value))) {
      problems.push(['courseSetRefused', { winding, longest }]);
    }
  }
  return { windings: windings.map((winding) => winding.split('/').map((value) => value.trim())), problems };
}

// settings: { title, set, practice ('1', 'U' or '0'), mastery (text), lang
// ('' for the student's browser's), version ('12' or '2004') };
// limits: { longest (characters of a typed value), languages (codes) }.
// Returns { problems } and, when there is none, { title, launchData,
// mastery (a number), version }.
export function checkCourseSettings(settings, { longest, languages }) {
  const problems = [];
  const title = String(settings.title ?? '').trim();
  if (title === '' || [...title].length > kLongestTitle || /[\u0000-\u001f\u007f]/.test(title)) {
    problems.push(['courseTitleRefused', { longest: kLongestTitle }]);
  }
  const set = checkSet(String(settings.set ?? ''), longest);
  problems.push(...set.problems);
  const practice = String(settings.practice ?? '');
  if (!['1', 'U', '0'].includes(practice)) problems.push(['coursePracticeRefused', {}]);
  const masteryText = String(settings.mastery ?? '').trim();
  const mastery = Number(masteryText);
  if (!/^[0-9]{1,3}$/.test(masteryText) || mastery > 100) problems.push(['courseMasteryScoreRefused', {}]);
  const lang = String(settings.lang ?? '');
  if (lang !== '' && !languages.includes(lang)) problems.push(['courseLanguageRefused', {}]);
  const version = String(settings.version ?? '');
  if (!['12', '2004'].includes(version)) problems.push(['courseVersionRefused', {}]);
  if (problems.length) return { problems };

  const query = [];
  if (set.windings.length === 1) query.push(...['z', 'p', 'y1'].map((name, i) => `${name}=${set.windings[0][i]}`));
  else if (set.windings.length > 1) query.push(`set=${set.windings.map((values) => values.join('/')).join(',')}`);
  if (practice !== '0') query.push(`practice=${practice}`);
  if (lang !== '') query.push(`lang=${lang}`);
  return { problems, title, launchData: query.join('&'), mastery, version };
}
