#pragma once

#include "views/Chat/AnswerText.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One answer row: the form its length calls for, its header and body, and
// what its copy, share and read-more buttons do.
class AnyResponseViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool isFirstMessage READ isFirstMessage WRITE setFirstMessage NOTIFY isFirstMessageChanged)
    Q_PROPERTY(Form form READ form NOTIFY formChanged)
    Q_PROPERTY(QString title READ title NOTIFY textChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY textChanged)
    Q_PROPERTY(QString answerBodyText READ answerBodyText NOTIFY textChanged)
    Q_PROPERTY(int wordCount READ wordCount NOTIFY textChanged)
    Q_PROPERTY(bool bodyLaidOutOnWorker READ bodyLaidOutOnWorker NOTIFY textChanged)
    Q_PROPERTY(QString previewCaption READ previewCaption NOTIFY textChanged)
    Q_PROPERTY(bool showDetailedEssay READ showDetailedEssay WRITE setShowDetailedEssay NOTIFY showDetailedEssayChanged)
    Q_PROPERTY(bool showShareSheet READ showShareSheet WRITE setShowShareSheet NOTIFY showShareSheetChanged)

public:
    enum Form { Bubble, Card, Preview };
    Q_ENUM(Form)

    explicit AnyResponseViewModel(QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isFirstMessage() const { return m_isFirstMessage; }
    void setFirstMessage(bool isFirstMessage);

    Form form() const;
    // The value of a header line ("Title:", "Subtitle:"); empty for none.
    Q_INVOKABLE QString answerTitleValue(const QString &after) const;
    QString title() const;
    QString subtitle() const;
    // The text without its header lines.
    QString answerBodyText() const;
    // Of the raw text, header lines included.
    int wordCount() const;
    // The body is too long to lay out on the spot: a view showing it whole
    // has it laid out on the renderer's worker, whoever asks first.
    bool bodyLaidOutOnWorker() const;
    QString previewCaption() const;

    bool showDetailedEssay() const { return m_showDetailedEssay; }
    void setShowDetailedEssay(bool show);
    bool showShareSheet() const { return m_showShareSheet; }
    void setShowShareSheet(bool show);

    // Puts the body, header lines left out, on the clipboard.
    Q_INVOKABLE void copy();
    // The share sheet gets the raw text.
    Q_INVOKABLE void share();
    Q_INVOKABLE void readMore();
    // The caption under a preview opens the full answer too, without an event.
    Q_INVOKABLE void openFromCaption();

signals:
    void textChanged();
    void isFirstMessageChanged();
    void formChanged();
    void showDetailedEssayChanged();
    void showShareSheetChanged();

private:
    // Worked out once per text: a long answer's are read by several bindings.
    const AnswerText::Parts &derived() const;

    QString m_text;
    mutable std::optional<AnswerText::Parts> m_derived;
    bool m_isFirstMessage = false;
    bool m_showDetailedEssay = false;
    bool m_showShareSheet = false;
};
