// The program's three phases by name, in the order it traces them: the
// program numbers them from 1.
export const kPhaseNames = ['U', 'V', 'W'];

export function phaseName(phase) {
  return kPhaseNames[phase - 1] || String(phase);
}
