#include "formulo/AnswerLayouts.h"

#include "formulo/RenderingWorker.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <algorithm>

namespace Formulo {

namespace {

// A layout waits here, held, until a view takes it; from then on the views
// hold it, and it goes with the last of them.
class LayoutStore
{
public:
    std::shared_ptr<const AnswerLayout> find(const QString &text, const AnswerLayoutOptions &options)
    {
        QMutexLocker locker(&mutex);
        for (Entry &entry : entries) {
            if (entry.options != options || entry.text != text)
                continue;
            std::shared_ptr<const AnswerLayout> layout = entry.held ? entry.held : entry.taken.lock();
            entry.taken = layout;
            entry.held.reset();
            return layout;
        }
        return nullptr;
    }

    // A layout for these is kept, held or still shown by a view.
    bool has(const QString &text, const AnswerLayoutOptions &options)
    {
        QMutexLocker locker(&mutex);
        return std::any_of(entries.cbegin(), entries.cend(), [&](const Entry &entry) {
            return entry.options == options && entry.text == text && (entry.held || !entry.taken.expired());
        });
    }

    void keep(const QString &text, const AnswerLayoutOptions &options, std::shared_ptr<const AnswerLayout> layout)
    {
        QMutexLocker locker(&mutex);
        entries.removeIf([&](const Entry &entry) { return entry.options == options && entry.text == text; });
        entries.prepend({text, options, std::move(layout), {}});
        while (entries.size() > maximumEntries)
            entries.removeLast();
        // Layouts no view took (their view went first) are let go, oldest
        // first, beyond a bound of their texts' length.
        qsizetype held = 0;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (!entries[i].held)
                continue;
            held += entries[i].text.size();
            if (i > 0 && held > maximumHeldCharacters)
                entries[i].held.reset();
        }
    }

private:
    struct Entry
    {
        QString text;
        AnswerLayoutOptions options;
        std::shared_ptr<const AnswerLayout> held;
        std::weak_ptr<const AnswerLayout> taken;
    };

    // A conversation reopened holds one layout per answer until its rows take them.
    static constexpr qsizetype maximumEntries = 64;
    static constexpr qsizetype maximumHeldCharacters = 2 * 1024 * 1024;

    QMutex mutex;
    QList<Entry> entries;
};

LayoutStore &store()
{
    static LayoutStore layouts;
    return layouts;
}

struct Shapes
{
    struct Shape
    {
        QString name;
        const void *owner;
        AnswerLayoutOptions options;
    };

    QMutex mutex;
    QList<Shape> newestFirst;
};

Shapes &shapes()
{
    static Shapes named;
    return named;
}

QThread *mainThread()
{
    return QCoreApplication::instance()->thread();
}

} // namespace

std::shared_ptr<const AnswerLayout> AnswerLayouts::find(const QString &text, const AnswerLayoutOptions &options)
{
    return store().find(text, options);
}

void AnswerLayouts::prepare(const QString &text, const AnswerLayoutOptions &options, QObject *context,
                            std::function<void()> ready)
{
    RenderingWorker::run([text, options, metrics = AnswerLayoutMetrics::of(options)] {
        prepareHere(text, options, metrics);
    }, context, std::move(ready));
}

void AnswerLayouts::prepareHere(const QString &text, const AnswerLayoutOptions &options,
                                const AnswerLayoutMetrics &metrics)
{
    // Two views asking for one long answer (a preview's Read more and the
    // screen it opens) cost one layout, not two.
    if (store().has(text, options))
        return;
    store().keep(text, options, AnswerLayout::make(text, options, metrics, mainThread(), true));
}

std::shared_ptr<const AnswerLayout> AnswerLayouts::makeNow(const QString &text, const AnswerLayoutOptions &options)
{
    std::shared_ptr<const AnswerLayout> layout =
        AnswerLayout::make(text, options, AnswerLayoutMetrics::of(options), mainThread());
    store().keep(text, options, layout);
    return store().find(text, options);
}

void AnswerLayouts::setShape(const QString &name, const void *owner,
                             const std::optional<AnswerLayoutOptions> &options)
{
    QMutexLocker locker(&shapes().mutex);
    shapes().newestFirst.removeIf(
        [&](const Shapes::Shape &shape) { return shape.name == name && shape.owner == owner; });
    if (options)
        shapes().newestFirst.prepend({name, owner, *options});
}

std::optional<AnswerLayoutOptions> AnswerLayouts::shape(const QString &name)
{
    QMutexLocker locker(&shapes().mutex);
    for (const Shapes::Shape &shape : std::as_const(shapes().newestFirst)) {
        if (shape.name == name)
            return shape.options;
    }
    return std::nullopt;
}

} // namespace Formulo
