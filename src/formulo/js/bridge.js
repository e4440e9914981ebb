// TeX to SVG through MathJax with the lite adaptor (no DOM), for an embedded
// JavaScript engine. Defines one global function, formuloTexToSvg.
import {mathjax} from 'mathjax-full/js/mathjax.js';
import {TeX} from 'mathjax-full/js/input/tex.js';
import {SVG} from 'mathjax-full/js/output/svg.js';
import {liteAdaptor} from 'mathjax-full/js/adaptors/liteAdaptor.js';
import {RegisterHTMLHandler} from 'mathjax-full/js/handlers/html.js';

import 'mathjax-full/js/input/tex/action/ActionConfiguration.js';
import 'mathjax-full/js/input/tex/ams/AmsConfiguration.js';
import 'mathjax-full/js/input/tex/amscd/AmsCdConfiguration.js';
import 'mathjax-full/js/input/tex/base/BaseConfiguration.js';
import 'mathjax-full/js/input/tex/bbox/BboxConfiguration.js';
import 'mathjax-full/js/input/tex/boldsymbol/BoldsymbolConfiguration.js';
import 'mathjax-full/js/input/tex/braket/BraketConfiguration.js';
import 'mathjax-full/js/input/tex/bussproofs/BussproofsConfiguration.js';
import 'mathjax-full/js/input/tex/cancel/CancelConfiguration.js';
import 'mathjax-full/js/input/tex/cases/CasesConfiguration.js';
import 'mathjax-full/js/input/tex/centernot/CenternotConfiguration.js';
import 'mathjax-full/js/input/tex/color/ColorConfiguration.js';
import 'mathjax-full/js/input/tex/colortbl/ColortblConfiguration.js';
import 'mathjax-full/js/input/tex/configmacros/ConfigMacrosConfiguration.js';
import 'mathjax-full/js/input/tex/empheq/EmpheqConfiguration.js';
import 'mathjax-full/js/input/tex/enclose/EncloseConfiguration.js';
import 'mathjax-full/js/input/tex/extpfeil/ExtpfeilConfiguration.js';
import 'mathjax-full/js/input/tex/gensymb/GensymbConfiguration.js';
import 'mathjax-full/js/input/tex/html/HtmlConfiguration.js';
import 'mathjax-full/js/input/tex/mathtools/MathtoolsConfiguration.js';
import 'mathjax-full/js/input/tex/mhchem/MhchemConfiguration.js';
import 'mathjax-full/js/input/tex/newcommand/NewcommandConfiguration.js';
import 'mathjax-full/js/input/tex/noerrors/NoErrorsConfiguration.js';
import 'mathjax-full/js/input/tex/noundefined/NoUndefinedConfiguration.js';
import 'mathjax-full/js/input/tex/tagformat/TagFormatConfiguration.js';
import 'mathjax-full/js/input/tex/textcomp/TextcompConfiguration.js';
import 'mathjax-full/js/input/tex/textmacros/TextMacrosConfiguration.js';
import 'mathjax-full/js/input/tex/unicode/UnicodeConfiguration.js';
import 'mathjax-full/js/input/tex/upgreek/UpgreekConfiguration.js';
import 'mathjax-full/js/input/tex/verb/VerbConfiguration.js';

const adaptor = liteAdaptor();
RegisterHTMLHandler(adaptor);

// A TeX input jax fixes its packages when made, so one document is kept per
// distinct set of options.
const documents = new Map();
// The host passes the same option objects while they do not change.
let last = null;

function documentFor(documentOptions, texOptions, svgOptions) {
  if (last && last.documentOptions === documentOptions && last.texOptions === texOptions
      && last.svgOptions === svgOptions)
    return last.document;
  const key = JSON.stringify([documentOptions, texOptions, svgOptions]);
  let document = documents.get(key);
  if (!document) {
    document = mathjax.document('', {
      ...documentOptions,
      InputJax: new TeX({...texOptions}),
      OutputJax: new SVG({...svgOptions}),
    });
    documents.set(key, document);
  }
  last = {documentOptions, texOptions, svgOptions, document};
  return document;
}

function firstErrorText(node) {
  if (adaptor.kind(node) === '#text' || adaptor.kind(node) === '#comment') return null;
  const text = adaptor.getAttribute(node, 'data-mjx-error');
  if (text) return text;
  for (const child of adaptor.childNodes(node)) {
    const found = firstErrorText(child);
    if (found) return found;
  }
  return null;
}

// Returns {svg, error}: the svg element's markup and MathJax's error text
// (null when the TeX had no error). Other failures throw.
globalThis.formuloTexToSvg = function (tex, conversionOptions, documentOptions, texOptions, svgOptions) {
  const document = documentFor(documentOptions, texOptions, svgOptions);
  // Labels and equation numbers of one conversion must not leak into the next.
  document.inputJax[0].parseOptions.tags.reset();
  const container = document.convert(tex, conversionOptions);
  const svg = adaptor.firstChild(container);
  return {svg: adaptor.outerHTML(svg), error: firstErrorText(svg)};
};
