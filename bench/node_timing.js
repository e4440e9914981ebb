// Times the same bundle in node: creation, then one first typeset per equation,
// inline and displayed by turns (every odd one displayed), as ours does.
// With a fourth and fifth argument, a JSON list of equations typeset inline and
// displayed that many times before timing, as the app's warm-up does. Prints
// one JSON object on stdout.
const fs = require('fs');
const [bundle, equationsFile, optionsFile, warmUpFile, warmUpRounds] = process.argv.slice(2);
const {conversion, document, tex, svg} = JSON.parse(fs.readFileSync(optionsFile, 'utf8'));
const equations = JSON.parse(fs.readFileSync(equationsFile, 'utf8'));
const now = () => Number(process.hrtime.bigint()) / 1e6;

let start = now();
require(bundle);
const creationMs = now() - start;

formuloTexToSvg('x', conversion, document, tex, svg);
if (warmUpFile) {
  const warmUp = JSON.parse(fs.readFileSync(warmUpFile, 'utf8'));
  for (let round = 0; round < Number(warmUpRounds); ++round) {
    for (const display of [false, true]) {
      for (const equation of warmUp)
        formuloTexToSvg(equation, {...conversion, display}, document, tex, svg);
    }
  }
}
const typesetMs = equations.map((equation, index) => {
  const begin = now();
  formuloTexToSvg(equation, {...conversion, display: index % 2 === 1}, document, tex, svg);
  return now() - begin;
});
process.stdout.write(JSON.stringify({creationMs, typesetMs}));
