// libFuzzer target: any answer text goes through the splitter, the parser and
// the SVG geometry reader without crashing or hanging, and the parse gives the
// text back.
#include "formulo/BrenkParser.h"
#include "formulo/Errors.h"
#include "formulo/Parser.h"
#include "formulo/SVG.h"

#include <cstdint>
#include <cstdlib>

using namespace Formulo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Raw UTF-16, so unpaired surrogates and any code unit reach the parser.
    const QString text(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));

    QString joined;
    for (const Component &component : Parser::parseComponents(text))
        joined += component.originalText();
    if (joined != text)
        std::abort();

    BrenkParser::splitIntoBlocks(text);
    Parser::parseBlocks(text, ParsingMode::onlyEquations);
    try {
        SVG::fromMarkup(text);
    } catch (const Error &) {
    }
    return 0;
}
