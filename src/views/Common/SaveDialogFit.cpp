#include "views/Common/SaveDialogFit.h"

#include <QFileInfo>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <functional>

namespace {

QList<QQuickItem *> findItems(QQuickItem *root, const std::function<bool(QQuickItem *)> &wanted)
{
    QList<QQuickItem *> found;
    if (!root)
        return found;
    if (wanted(root))
        found << root;
    for (QQuickItem *child : root->childItems())
        found += findItems(child, wanted);
    return found;
}

QQuickItem *findItem(QQuickItem *root, const std::function<bool(QQuickItem *)> &wanted)
{
    const QList<QQuickItem *> found = findItems(root, wanted);
    return found.isEmpty() ? nullptr : found.constFirst();
}

QQuickItem *footerOf(QObject *drawn)
{
    return drawn ? drawn->property("footer").value<QQuickItem *>() : nullptr;
}

void setLayout(QQuickItem *item, const char *name, const QVariant &value)
{
    if (item)
        QQmlProperty(item, QString::fromLatin1(name), qmlContext(item)).write(value);
}

} // namespace

SaveDialogFit::SaveDialogFit(QObject *parent)
    : QObject(parent)
{
}

void SaveDialogFit::setDialog(QObject *dialog)
{
    if (m_dialog == dialog)
        return;
    if (m_dialog)
        disconnect(m_dialog, nullptr, this, nullptr);
    m_dialog = dialog;
    if (m_dialog)
        connect(m_dialog, SIGNAL(visibleChanged()), this, SLOT(dialogVisibilityChanged()));
    emit dialogChanged();
}

void SaveDialogFit::setColors(const QVariantMap &colors)
{
    if (m_colors == colors)
        return;
    m_colors = colors;
    applyColors();
    emit colorsChanged();
}

void SaveDialogFit::dialogVisibilityChanged()
{
    if (!m_dialog || !m_dialog->property("visible").toBool()) {
        m_drawn = nullptr;
        m_drawnItem = nullptr;
        return;
    }
    m_drawnItem = findDrawnDialog();
    m_drawn = m_drawnItem ? m_drawnItem->parent() : nullptr;
    if (!m_drawn)
        return;
    applyColors();
    giveFooterTheWidth();
    if (QQuickItem *field = nameField())
        connect(field, SIGNAL(accepted()), this, SLOT(saveOnReturn()), Qt::QueuedConnection);
    // The popup takes the focus for its list as it opens, and the list for
    // its row of the offered file once the folder is read: the name takes it back.
    connect(m_drawn, SIGNAL(opened()), this, SLOT(focusName()));
    QQuickItem *list = findItem(m_drawnItem, [](QQuickItem *item) {
        return item->objectName() == QLatin1String("fileDialogListView");
    });
    if (list)
        connect(list, SIGNAL(countChanged()), this, SLOT(focusName()));
    m_offeredName = nameField() ? nameField()->property("text").toString() : QString();
    focusName();
}

QQuickItem *SaveDialogFit::findDrawnDialog() const
{
    auto *window = qobject_cast<QQuickWindow *>(m_dialog->property("parentWindow").value<QWindow *>());
    if (!window)
        return nullptr;
    // Qt's dialog is a popup: its item lies in the window's overlay, owned by the popup.
    for (QQuickItem *layer : window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (QQuickItem *item : layer->childItems()) {
            if (item->isVisible() && item->parent() && item->parent()->inherits("QQuickFileDialogImpl"))
                return item;
        }
    }
    return nullptr;
}

QQuickItem *SaveDialogFit::nameField() const
{
    return findItem(footerOf(m_drawn), [](QQuickItem *item) {
        return item->objectName() == QLatin1String("fileNameTextField");
    });
}

void SaveDialogFit::applyColors()
{
    if (!m_drawn)
        return;
    QObject *palette = m_drawn->property("palette").value<QObject *>();
    // Every state alike: the filter's text is drawn as disabled.
    for (const char *group : {"active", "inactive", "disabled"}) {
        QObject *colorGroup = palette ? palette->property(group).value<QObject *>() : nullptr;
        for (auto role = m_colors.cbegin(); colorGroup && role != m_colors.cend(); ++role)
            colorGroup->setProperty(role.key().toLatin1().constData(), role.value());
    }
    // Then on each part, whole: parts made before the popup's palette changed
    // keep the one they inherited, and a role at a time would restyle every
    // part's children once per role. Rows made later inherit from their list.
    // The popup's own item shares the popup's palette: it is left out, as
    // Qt refuses (and warns of) a palette given to itself.
    const QVariant whole = m_drawn->property("palette");
    for (QQuickItem *part : findItems(m_drawnItem, [palette](QQuickItem *item) {
             const QVariant own = item->property("palette");
             return own.isValid() && own.value<QObject *>() != palette;
         }))
        part->setProperty("palette", whole);
}

void SaveDialogFit::giveFooterTheWidth()
{
    QQuickItem *footer = footerOf(m_drawn);
    QQuickItem *buttons = findItem(footer, [](QQuickItem *item) { return item->inherits("QQuickDialogButtonBox"); });
    QQuickItem *filter = findItem(footer, [](QQuickItem *item) { return item->inherits("QQuickComboBox"); });
    // The rows' size and date stand as wide apart as the filter is wide.
    setLayout(buttons, "Layout.row", 2);
    setLayout(buttons, "Layout.column", 0);
    setLayout(buttons, "Layout.columnSpan", 3);
    setLayout(buttons, "Layout.alignment", int(Qt::AlignRight));
    for (QQuickItem *wide : {filter, nameField()}) {
        setLayout(wide, "Layout.columnSpan", 2);
        setLayout(wide, "Layout.rightMargin", 20);
    }
}

void SaveDialogFit::focusName()
{
    QQuickItem *field = nameField();
    if (!field)
        return;
    field->forceActiveFocus();
    // The name offered, without its suffix, ready to be typed over.
    const QString name = field->property("text").toString();
    if (name != m_offeredName)
        return;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QMetaObject::invokeMethod(field, "select", Q_ARG(int, 0), Q_ARG(int, int(dot > 0 ? dot : name.size())));
}

void SaveDialogFit::saveOnReturn()
{
    QQuickItem *field = nameField();
    if (!m_dialog || !field || field->property("text").toString().trimmed().isEmpty())
        return;
    // Return on a folder's name opens the folder.
    const QUrl chosen = m_dialog->property("selectedFile").toUrl();
    if (QFileInfo(chosen.isLocalFile() ? chosen.toLocalFile() : chosen.path()).isDir())
        return;
    QMetaObject::invokeMethod(m_dialog, "accept");
}
