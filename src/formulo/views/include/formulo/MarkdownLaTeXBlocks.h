/*
 * Holds an answer's text together with the blocks BrenkParser splits it into, and serves them to
 * QML as a list model. The text and count properties share the textChanged signal, so count is
 * reread whenever the text changes.
 */
#pragma once

#include "formulo/BrenkParser.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace Formulo {

// An answer's paragraphs as a list model: roles text and isLaTeX.
class MarkdownLaTeXBlocks : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int count READ count NOTIFY textChanged)

public:
    // Role values start above Qt::UserRole, clear of Qt's own roles.
    enum Role { TextRole = Qt::UserRole + 1, IsLaTeXRole };

    explicit MarkdownLaTeXBlocks(QObject *parent = nullptr);

    QString text() const { return answer; }
    void setText(const QString &text);
    int count() const { return int(blocks.size()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void textChanged();

private:
    QString answer;
    QList<BrenkParser::Block> blocks;
};

} // namespace Formulo
