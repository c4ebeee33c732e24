// The manifest (imsmanifest.xml) of the page's packages for course
// platforms, for SCORM 1.2 and for SCORM 2004 (4th edition): one SCO, the
// page schemes.html, with the activity's title, the launch data the
// platform hands the page (a query of the link's form) and the mastery
// score from which a practice passes. The one text of both: the teacher's
// dialog on the page (course_package.js) and build-course.sh (through
// write_packages.mjs) write it from here.
import { kDefaultMastery, kDefaultTitle } from './course_settings.js';

const kDescription =
  'Draws, step by step, the developed winding diagram of a three-phase stator winding (lap, single ' +
  'layer, short pitch) for the slot count Z, the pole-pair count p\' and the coil pitch y1. In a ' +
  'practice the student places each coil side, slot and direction, and is scored. The page is in ' +
  'twelve languages and needs no network.';

export const kVersions = ['12', '2004'];

// The zip's name: the title's letters and digits, then the version.
export function packageFileName(version, title = kDefaultTitle) {
  const words = title.normalize('NFKD').replace(/[^A-Za-z0-9]+/g, ' ').trim().split(' ').slice(0, 6);
  const name = title === kDefaultTitle || words[0] === '' ? 'schemes' : words.join('-').toLowerCase();
  return `${name}-scorm${version}.zip`;
}

export const escapeXml = (text) => text.replaceAll('&', '&amp;').replaceAll('<', '&lt;')
  .replaceAll('>', '&gt;').replaceAll('\'', '&apos;').replaceAll('"', '&quot;');

// The organization's one item, up to its launch data, and after its
// mastery score: the one SCO's resource, the page.
const itemHead = (title) => `  <organizations default="schemes-organization">
    <organization identifier="schemes-organization">
      <title>${title}</title>
      <item identifier="schemes-item" identifierref="schemes-page" isvisible="true">
        <title>${title}</title>
`;
const itemTail = (scormType) => `      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="schemes-page" type="webcontent" adlcp:${scormType}="sco" href="schemes.html">
      <file href="schemes.html"/>
    </resource>
  </resources>
</manifest>
`;

const kManifests = {
  '12': ({ title, description, launchData, mastery }) => `<?xml version="1.0" encoding="UTF-8"?>
<!-- The package for course platforms that speak SCORM 1.2: one SCO, the
     page schemes.html. adlcp:masteryscore is the score (0 to 100) from
     which a practice passes. -->
<manifest identifier="schemes-winding-scorm12" version="1.0"
          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
          xmlns:imsmd="http://www.imsglobal.org/xsd/imsmd_rootv1p2p1"
          xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
          xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
    <imsmd:lom>
      <imsmd:general>
        <imsmd:title>
          <imsmd:langstring xml:lang="en">${title}</imsmd:langstring>
        </imsmd:title>
        <imsmd:language>en</imsmd:language>
        <imsmd:description>
          <imsmd:langstring xml:lang="en">${description}</imsmd:langstring>
        </imsmd:description>
      </imsmd:general>
    </imsmd:lom>
  </metadata>
${itemHead(title)}${launchData ? `        <adlcp:datafromlms>${launchData}</adlcp:datafromlms>\n` : ''}\
        <adlcp:masteryscore>${mastery}</adlcp:masteryscore>
${itemTail('scormtype')}`,
  '2004': ({ title, description, launchData, mastery }) => `<?xml version="1.0" encoding="UTF-8"?>
<!-- The package for course platforms that speak SCORM 2004 (4th edition):
     one SCO, the page schemes.html. imsss:minNormalizedMeasure is the
     share of the points (0 to 1) from which a practice passes. -->
<manifest identifier="schemes-winding-scorm2004" version="1.0"
          xmlns="http://www.imsglobal.org/xsd/imscp_v1p1"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_v1p3"
          xmlns:adlseq="http://www.adlnet.org/xsd/adlseq_v1p3"
          xmlns:adlnav="http://www.adlnet.org/xsd/adlnav_v1p3"
          xmlns:imsss="http://www.imsglobal.org/xsd/imsss"
          xmlns:lom="http://ltsc.ieee.org/xsd/LOM"
          xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
          xsi:schemaLocation="http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd http://www.adlnet.org/xsd/adlseq_v1p3 adlseq_v1p3.xsd http://www.adlnet.org/xsd/adlnav_v1p3 adlnav_v1p3.xsd http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd http://ltsc.ieee.org/xsd/LOM lom.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>2004 4th Edition</schemaversion>
    <lom:lom>
      <lom:general>
        <lom:title>
          <lom:string language="en">${title}</lom:string>
        </lom:title>
        <lom:language>en</lom:language>
        <lom:description>
          <lom:string language="en">${description}</lom:string>
        </lom:description>
      </lom:general>
    </lom:lom>
  </metadata>
${itemHead(title)}${launchData ? `        <adlcp:dataFromLMS>${launchData}</adlcp:dataFromLMS>\n` : ''}\
        <imsss:sequencing>
          <imsss:objectives>
            <imsss:primaryObjective objectiveID="schemes-coil-sides-placed" satisfiedByMeasure="true">
              <imsss:minNormalizedMeasure>${String(mastery / 100)}</imsss:minNormalizedMeasure>
            </imsss:primaryObjective>
          </imsss:objectives>
        </imsss:sequencing>
${itemTail('scormType')}`,
};

// The manifest's text for `version` ('12' or '2004'), the settings already
// checked (course_settings.js): the title, the launch data ('' for none)
// and the mastery score (0 to 100), each written as XML text.
export function manifestText(version, { title = kDefaultTitle, launchData = '', mastery = kDefaultMastery } = {}) {
  return kManifests[version]({
    title: escapeXml(title), description: escapeXml(kDescription), launchData: escapeXml(launchData), mastery,
  });
}
