#pragma once

#include "formulo/AnswerLayout.h"

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace Formulo {

// One row of a laid-out answer, as a view's delegate takes it.
struct AnswerRowRef
{
    std::shared_ptr<const AnswerLayout> layout;
    qsizetype index = -1;

    const AnswerRow *row() const { return layout && index >= 0 ? &layout->rows().at(index) : nullptr; }
};

// An answer's rows as a list model with the one role answerRow, laid out for
// the options set here and the rendering settings in force. A layout made
// beforehand (AnswerLayouts) is taken at once; a short answer is laid out on
// the spot; a long one on the renderer's worker, and its rows come when it
// is done.
class AnswerRows : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY inputsChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY inputsChanged)
    // Points; 0 stands for the body text style.
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY inputsChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY inputsChanged)
    // The font of the rows' plain texts.
    Q_PROPERTY(QFont font READ font NOTIFY inputsChanged)
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY inputsChanged)
    // Rows that would start at or below this are left out; negative: none are.
    Q_PROPERTY(qreal maxHeight READ maxHeight WRITE setMaxHeight NOTIFY inputsChanged)
    // Off: nothing is laid out, and the rows go.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY inputsChanged)
    // On: laid out on the spot however long, never on the worker.
    Q_PROPERTY(bool layOutAtOnce READ layOutAtOnce WRITE setLayOutAtOnce NOTIFY inputsChanged)
    // On: laid out on the worker however short, for a view that waits for
    // `ready` anyway; a short answer's equations still take a frame or more to draw.
    Q_PROPERTY(bool layOutOnWorker READ layOutOnWorker WRITE setLayOutOnWorker NOTIFY inputsChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY layoutChanged)
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY layoutChanged)
    // The widest row's content.
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY layoutChanged)
    Q_PROPERTY(int count READ count NOTIFY layoutChanged)

public:
    enum Role { AnswerRowRole = Qt::UserRole + 1 };

    // Longer answers are laid out on the worker when nothing made them ready.
    static constexpr qsizetype longestLaidOutOnTheSpot = 16 * 1024;

    explicit AnswerRows(QObject *parent = nullptr);

    QString text() const { return answer; }
    void setText(const QString &text);
    qreal width() const { return options.width; }
    void setWidth(qreal width);
    qreal fontSize() const { return options.fontSize; }
    void setFontSize(qreal fontSize);
    QColor color() const { return options.color; }
    void setColor(const QColor &color);
    QFont font() const;
    QColor linkColor() const { return options.linkColor; }
    void setLinkColor(const QColor &color);
    qreal maxHeight() const { return options.maxHeight; }
    void setMaxHeight(qreal maxHeight);
    bool active() const { return isActive; }
    void setActive(bool active);
    bool layOutAtOnce() const { return atOnce; }
    void setLayOutAtOnce(bool atOnce);
    bool layOutOnWorker() const { return onWorker; }
    void setLayOutOnWorker(bool onWorker);
    bool ready() const { return shown != nullptr; }
    qreal contentHeight() const { return shown ? shown->height() : 0; }
    qreal contentWidth() const { return shown ? shown->contentWidth() : 0; }
    int count() const { return shown ? int(shown->rows().size()) : 0; }

    // The options the rows are laid out with, the settings in force included.
    AnswerLayoutOptions layoutOptions() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void inputsChanged();
    void layoutChanged();

private:
    template<typename T>
    void assign(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        emit inputsChanged();
        refresh();
    }
    void refresh();
    void prepareRequested();
    void show(std::shared_ptr<const AnswerLayout> layout);

    QString answer;
    AnswerLayoutOptions options;
    bool isActive = true;
    bool atOnce = false;
    bool onWorker = false;
    bool complete = false;
    std::shared_ptr<const AnswerLayout> shown;
    // What the last layout asked for was made for.
    QString requestedText;
    std::optional<AnswerLayoutOptions> requested;
};

} // namespace Formulo

Q_DECLARE_METATYPE(Formulo::AnswerRowRef)
