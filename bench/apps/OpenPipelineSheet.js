// The open JavaScript pipeline that quolmap's cold sheet is measured against: each identifier of a list drawn
// as SVG by milsymbol and rasterised by resvg into OUTDIR/SIDC.png, its longer side PX pixels, its texts in the
// font of the file FONT alone (without it, resvg looks through the system's fonts for every symbol).
//   node OpenPipelineSheet.js LIST PX OUTDIR [FONT]   (the packages found through NODE_PATH)
const fs = require('fs');
const path = require('path');
const ms = require('milsymbol');
const { Resvg } = require('@resvg/resvg-js');

const [list, px, outdir, font] = process.argv.slice(2);
const side = Number(px);
const fonts = font ? { loadSystemFonts: false, fontFiles: [font] } : {};
const identifiers = fs.readFileSync(list, 'utf8').split('\n').map((line) => line.split('\t')[0].trim())
  .filter((line) => line && !line.startsWith('#'));
let written = 0;
for (const sidc of identifiers) {
  const symbol = new ms.Symbol(sidc, { size: 30 });
  const size = symbol.getSize();
  const fitTo = size.width >= size.height ? { mode: 'width', value: side } : { mode: 'height', value: side };
  const png = new Resvg(symbol.asSVG(), { fitTo, font: fonts }).render().asPng();
  fs.writeFileSync(path.join(outdir, sidc + '.png'), png);
  ++written;
}
if (written !== identifiers.length) process.exit(1);
