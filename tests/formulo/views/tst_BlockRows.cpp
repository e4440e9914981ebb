/*
 * Checks how BlockRows::rows turns component blocks into rows and how EquationNumber::Slot::make
 * places and words equation numbers. Each block gives exactly one row. A typeset display equation
 * becomes an image row and takes the next equation index. Inline equations, untypeset equations
 * and empty blocks stay text rows. A display equation that fails to typeset follows the ErrorMode
 * it is given. The slot cases pin down which side a number is shown on, which padding it gets and
 * how the start value and a custom format change its text.
 */
#include "formulo/BlockRows.h"
#include "formulo/EquationNumber.h"
#include "formulo/MathJax.h"

#include <QTest>

namespace tst_BlockRows {

using namespace Formulo;

// One body font is shared by every rows case, so differences between rows come only from the
// blocks and the error mode.
const Font bodyFont = Font::textStyle(TextStyle::body);

// Each call makes a fresh id and renders a single component with errors kept in their original
// form, so a display equation arrives either typeset or carrying its error.
ComponentBlock block(const QString &tex, ComponentType type)
{
    return {QUuid::createUuid(),
            Renderer::renderComponents({Component(tex, type)}, makeTeXOptions(false, ErrorMode::original))};
}

// The text component is not passed through the renderer, because plain text needs no typesetting.
ComponentBlock textBlock(const QString &text)
{
    return {QUuid::createUuid(), {Component(text, ComponentType::text)}};
}

class TestBlockRows : public QObject
{
    Q_OBJECT
private slots:
    // The equation blocks below are typeset by MathJax, so without it every later case would fail
    // far from the cause.
    void initTestCase() { QVERIFY2(MathJax::shared(), "MathJax could not be made"); }

    void loneDisplayEquationsGetNumberedRows()
    {
        // There are five blocks: text, a display equation, text with an inline equation, a named
        // unnumbered display equation and a block with no components.
        const QList<ComponentBlock> blocks{textBlock("First "), block("a+b", ComponentType::blockEquation),
                                           {QUuid::createUuid(),
                                            Renderer::renderComponents(
                                                {Component("So ", ComponentType::text),
                                                 Component("x", ComponentType::inlineEquation)},
                                                makeTeXOptions(false, ErrorMode::original))},
                                           block("c", ComponentType::namedNoNumberEquation),
                                           {QUuid::createUuid(), {}}};
        const QList<BlockRow> rows = BlockRows::rows(blocks, bodyFont, ImageRenderingMode::templateImage,
                                                     ErrorMode::original);
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0].kind, BlockRow::Kind::text);
        QCOMPARE(rows[1].kind, BlockRow::Kind::equationImage);
        // Equation indices count only equation rows, from 0 in block order. So a+b is 0 and c is
        // 1, and the text rows between them take no index.
        QCOMPARE(rows[1].equationIndex, 0);
        QVERIFY(rows[1].image && !rows[1].image->image.isNull());
        QCOMPARE(rows[2].kind, BlockRow::Kind::text); // inline equations stay in the text
        QCOMPARE(rows[3].kind, BlockRow::Kind::equationImage);
        QCOMPARE(rows[3].equationIndex, 1);            // the unnumbered kind counts too
        QCOMPARE(rows[4].kind, BlockRow::Kind::text);  // an empty block
    }

    void untypesetDisplayEquationsAreText()
    {
        // The texEquation component never goes through renderComponents, so it has no image and
        // stays text.
        const ComponentBlock untypeset{QUuid::createUuid(), {Component("x", ComponentType::texEquation)}};
        const QList<BlockRow> rows = BlockRows::rows({untypeset}, bodyFont, ImageRenderingMode::templateImage,
                                                     ErrorMode::original);
        QCOMPARE(rows.first().kind, BlockRow::Kind::text);
    }

    void errorRowsFollowTheErrorMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // The broken \sqrt{x gives an image row with empty text in rendered mode. In original mode
        // the source is shown wrapped in $$, and in error mode the message is shown.
        QTest::newRow("rendered") << int(ErrorMode::rendered) << int(BlockRow::Kind::equationImage) << "";
        QTest::newRow("original") << int(ErrorMode::original) << int(BlockRow::Kind::equationText) << "$$\\sqrt{x$$";
        QTest::newRow("error") << int(ErrorMode::error) << int(BlockRow::Kind::equationText)
                               << "Missing close brace";
    }
    void errorRowsFollowTheErrorMode()
    {
        QFETCH(int, mode);
        QFETCH(int, kind);
        QFETCH(QString, text);
        const QList<BlockRow> rows = BlockRows::rows({block("\\sqrt{x", ComponentType::texEquation)}, bodyFont,
                                                     ImageRenderingMode::templateImage, ErrorMode(mode));
        QCOMPARE(int(rows.first().kind), kind);
        QCOMPARE(rows.first().text, text);
        // A row showing an error still takes an equation index.
        QCOMPARE(rows.first().equationIndex, 0);
    }

    void numberSlotsShowOnTheModesSide_data()
    {
        using Side = EquationNumber::EquationSide;
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<qreal>("leading");
        QTest::addColumn<qreal>("trailing");
        // With mode none, no slot exists on either side. In left or right mode the slot exists on
        // both sides but is shown only on the mode's side. Its offset of 6 becomes leading padding
        // for left and trailing padding for right, whichever side is asked.
        QTest::newRow("none left") << int(EquationNumberMode::none) << int(Side::left) << false << false << 0.0 << 0.0;
        QTest::newRow("none right") << int(EquationNumberMode::none) << int(Side::right) << false << false << 0.0 << 0.0;
        QTest::newRow("left left") << int(EquationNumberMode::left) << int(Side::left) << true << true << 6.0 << 0.0;
        QTest::newRow("left right") << int(EquationNumberMode::left) << int(Side::right) << true << false << 6.0 << 0.0;
        QTest::newRow("right left") << int(EquationNumberMode::right) << int(Side::left) << true << false << 0.0 << 6.0;
        QTest::newRow("right right") << int(EquationNumberMode::right) << int(Side::right) << true << true << 0.0 << 6.0;
    }
    void numberSlotsShowOnTheModesSide()
    {
        QFETCH(int, mode);
        QFETCH(int, side);
        QFETCH(bool, present);
        QFETCH(bool, shown);
        QFETCH(qreal, leading);
        QFETCH(qreal, trailing);
        RenderingSettings settings;
        settings.equationNumberMode = EquationNumberMode(mode);
        settings.equationNumberOffset = 6;
        // The settings keep their default start here, and index 1 is expected to read (2).
        const auto slot = EquationNumber::Slot::make(EquationNumber::EquationSide(side), 1, settings);
        QCOMPARE(slot.present, present);
        QCOMPARE(slot.shown, shown);
        QCOMPARE(slot.text, present ? QString("(2)") : QString());
        QCOMPARE(slot.leadingPadding, leading);
        QCOMPARE(slot.trailingPadding, trailing);
    }

    void numbersFollowTheStartAndFormat()
    {
        RenderingSettings settings;
        settings.equationNumberMode = EquationNumberMode::right;
        settings.equationNumberStart = 0;
        // The text is start plus index: start 0 with index 0 reads (0), and start 1 with index 11
        // reads (12). A custom format receives 1 + 2 = 3 and replaces the parentheses, and the
        // side asked does not change the text.
        QCOMPARE(EquationNumber::Slot::make(EquationNumber::EquationSide::right, 0, settings).text, "(0)");
        settings.equationNumberStart = 1;
        QCOMPARE(EquationNumber::Slot::make(EquationNumber::EquationSide::right, 11, settings).text, "(12)");
        settings.formatEquationNumber = [](int n) { return QStringLiteral("[%1]").arg(n); };
        QCOMPARE(EquationNumber::Slot::make(EquationNumber::EquationSide::left, 2, settings).text, "[3]");
    }
};

QTEST_MAIN(TestBlockRows)

} // namespace tst_BlockRows

#include "tst_BlockRows.moc"
