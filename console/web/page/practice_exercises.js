// The lecture's examples that New exercise picks from: whole windings
// Z = 6 p' q with p' 1 to 4 and q 1 to 4, Z at most 72, each with a coil
// pitch y1 short of the pole pitch τ = 3q, as lectures choose it (y1/τ
// near 5/6: 2/3 for q = 1, 5/6, 7/9, 5/6). Z = 6 is left out: its diagram
// does not fit the screen (the program reports an error at its end).
const kExercises = [
  [12, 1, 5], [18, 1, 7], [24, 1, 10],
  [12, 2, 2], [24, 2, 5], [36, 2, 7], [48, 2, 10],
  [18, 3, 2], [36, 3, 5], [54, 3, 7], [72, 3, 10],
  [24, 4, 2], [48, 4, 5], [72, 4, 7],
];

// A random example other than the one given (values as typed, strings), as
// [Z, p', y1] strings.
export function newExercise(current) {
  const others = kExercises.filter((values) => values.join() !== current.join());
  return others[Math.floor(Math.random() * others.length)].map(String);
}
