#pragma once

#include "formulo/Component.h"

#include <QJSValue>
#include <QVariant>

namespace Formulo {

// A C++ value handed through QML: a `var` property may wrap it in a JS value.
template<typename T>
T fromQml(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant().value<T>();
    return value.value<T>();
}

// Blocks handed through QML, which turns a list into a JS array.
inline QList<ComponentBlock> blocksFromQml(const QVariant &value)
{
    const QVariant plain = value.metaType() == QMetaType::fromType<QJSValue>()
        ? value.value<QJSValue>().toVariant()
        : value;
    if (plain.metaType() != QMetaType::fromType<QVariantList>())
        return plain.value<QList<ComponentBlock>>();
    QList<ComponentBlock> blocks;
    for (const QVariant &block : plain.toList())
        blocks.append(block.value<ComponentBlock>());
    return blocks;
}

} // namespace Formulo
