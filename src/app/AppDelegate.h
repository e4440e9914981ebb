#pragma once

#include "common/KeyValueStore.h"

#include <QString>

#include <memory>

class Dependencies;
class ViewsBuilder;

// The app's delegate: owns the service container and the screen factory for
// the life of the process, both made on first use, and sets up the hosted
// services when launching has finished. Main thread only.
class AppDelegate
{
public:
    // Makes nothing yet. `store` and `databasePath` are handed to the container.
    explicit AppDelegate(KeyValueStore &store = KeyValueStore::standard(),
                         QString databasePath = QString());
    ~AppDelegate();
    AppDelegate(const AppDelegate &) = delete;
    AppDelegate &operator=(const AppDelegate &) = delete;

    Dependencies &dependencies();
    // A builder over this delegate's container.
    ViewsBuilder &viewsBuilder();

    // Sets up the cloud platform and reports the body text size and the
    // preferred theme as user properties. Always true.
    bool applicationDidFinishLaunching();

    // The body text style's size in points (1 point is 1 logical pixel).
    static qreal bodyFontPointSize();
    // A size as a whole number, truncated: 17.5 is "17".
    static QString wholeNumber(qreal size);

private:
    KeyValueStore &m_store;
    const QString m_databasePath;
    std::unique_ptr<Dependencies> m_dependencies;
    std::unique_ptr<ViewsBuilder> m_viewsBuilder;
};
