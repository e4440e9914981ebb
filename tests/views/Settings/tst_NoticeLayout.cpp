#include "views/Settings/NoticeLayout.h"

#include <QTest>

namespace tst_NoticeLayout {

class TestNoticeLayout : public QObject
{
    Q_OBJECT

private slots:
    void joinsOnlyWrappedLines_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // A line made only of dashes separates one package's notice from the next.
        const QString rule = QStringLiteral("--------------------------------\n");
        // Name, link and licence lines of the package list come out unchanged, trailing rule
        // included.
        QTest::newRow("package list kept") << "Qt 6.4\nhttps://www.qt.io\nGNU Lesser General Public License, version 3\n" + rule
                                           << "Qt 6.4\nhttps://www.qt.io\nGNU Lesser General Public License, version 3\n" + rule;
        QTest::newRow("paragraph joined") << rule + "IMPLIED WARRANTIES, INCLUDING, BUT NOT\nLIMITED TO, THE IMPLIED WARRANTIES OF\nMERCHANTABILITY."
                                          << rule + "IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF MERCHANTABILITY.";
        QTest::newRow("paragraphs apart") << rule + "Permission is hereby granted, free of\ncharge.\n\nThe above copyright notice shall\nbe included."
                                          << rule + "Permission is hereby granted, free of charge.\n\nThe above copyright notice shall be included.";
        // A short all-caps line stays on its own, while the paragraph under it is joined.
        QTest::newRow("heading over paragraph") << rule + "PREAMBLE\nThe goals of the Open Font License are\nto stimulate."
                                                << rule + "PREAMBLE\nThe goals of the Open Font License are to stimulate.";
        // Lines indented deeper than an item's start join that item. A new "(b)" line starts its
        // own.
        QTest::newRow("items with hanging lines") << rule + "   (a) You must give any other recipients\n       a copy of this License; and\n   (b) You must cause any modified files\n       to carry notices."
                                                  << rule + "   (a) You must give any other recipients a copy of this License; and\n   (b) You must cause any modified files to carry notices.";
        // The indented title lines and the blank line stay as stored. Only the paragraph after
        // them is joined.
        QTest::newRow("centred title") << rule + "                  GNU LESSER GENERAL PUBLIC LICENSE\n                      Version 3, 29 June 2007\n\n  This version of the GNU Lesser General Public\nLicense incorporates the terms."
                                       << rule + "                  GNU LESSER GENERAL PUBLIC LICENSE\n                      Version 3, 29 June 2007\n\n  This version of the GNU Lesser General Public License incorporates the terms.";
        QTest::newRow("copyright line") << rule + " Copyright (C) 2007 Free Software Foundation, Inc.\n Everyone is permitted to copy and distribute\n verbatim copies."
                                        << rule + " Copyright (C) 2007 Free Software Foundation, Inc.\n Everyone is permitted to copy and distribute verbatim copies.";
        // The short licence's lines must join even though they are far shorter than the long
        // licence's. Wrap width is judged within each licence between rules, not over the whole
        // text.
        QTest::newRow("each licence its own width") << rule + "A short licence whose\nlines are short.\n" + rule + "A licence with much longer lines than the first one has\nin it."
                                                    << rule + "A short licence whose lines are short.\n" + rule + "A licence with much longer lines than the first one has in it.";
    }
    void joinsOnlyWrappedLines()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(NoticeLayout::joinWrappedLines(stored), shown);
    }

    void rulesTakeTheGivenLength()
    {
        const QString notice = QStringLiteral("Inter\n----------------------------------------------------------------\nSIL Open Font License\n--------\n");
        // Rules of 64 and of 8 dashes both become exactly 5. The package name and licence name
        // lines are untouched.
        QCOMPARE(NoticeLayout::withRuleLength(notice, 5), QStringLiteral("Inter\n-----\nSIL Open Font License\n-----\n"));
        // A dash in a sentence is no rule.
        QCOMPARE(NoticeLayout::withRuleLength(QStringLiteral("Font - see below"), 5), QStringLiteral("Font - see below"));
    }
};

QTEST_MAIN(TestNoticeLayout)

} // namespace tst_NoticeLayout

#include "tst_NoticeLayout.moc"
