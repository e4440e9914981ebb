# Qt's headers are most of what every source file parses; each target
# precompiles the ones its layer uses once. Sources still include what they
# use, so a build with CMAKE_DISABLE_PRECOMPILE_HEADERS=ON works the same.
set(varlo_qt_core_headers
    <QByteArray> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QList>
    <QObject> <QString> <QStringList> <QVariant> <QDateTime> <QFile> <QDir>)
set(varlo_qt_gui_headers ${varlo_qt_core_headers} <QColor> <QFont> <QImage> <QPainter>)
set(varlo_qt_quick_headers ${varlo_qt_gui_headers}
    <QQmlEngine> <QQmlComponent> <QQuickItem> <QQuickWindow> <QQuickPaintedItem>)

function(varlo_precompile_qt target layer)
    target_precompile_headers(${target} PRIVATE ${varlo_qt_${layer}_headers})
endfunction()
