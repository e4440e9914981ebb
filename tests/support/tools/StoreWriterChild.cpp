// Writes messages into a conversation store without end, several saves in
// flight, and prints each message's identifier once its save has committed.
// The kill test stops it with SIGKILL and checks that every printed message
// is stored.
//
// Usage: StoreWriterChild <database path> <conversation id>

#include "platform/JsonLinesFile.h"
#include "services/DataStore/CoreDataContainer.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

// Sets how many save chains run side by side. Each chain starts its next save only from the
// callback of its previous save, so this many saves stay pending.
constexpr int savesInFlight = 4;

// Writer turns one counter into a stream of messages for a single conversation. All chains share
// the counter, so each message gets its own order number.
class Writer : public QObject
{
public:
    Writer(DataStore &store, QString conversationId) : m_store(store), m_conversationId(std::move(conversationId)) {}

    // Builds the message with id "<conversation>-<order>" and text "Message <order>", then saves
    // it. For conversation "c" and order 3, this gives id "c-3". On success it prints the id and
    // starts the next save of this chain. On failure it ends the event loop with code 1.
    void saveNext()
    {
        // Post-increment hands out 0, 1, 2, … across all chains. The first four calls get 0 to 3.
        const qint64 order = m_nextOrder++;
        const MessageStorageModel message{QStringLiteral("%1-%2").arg(m_conversationId).arg(order), order,
                                          MessageStorageModel::Contetn::user(QStringLiteral("Message %1").arg(order))};
        // The id is captured by value because the local message is gone by the time the callback
        // runs.
        m_store.saveMessages({message}, m_conversationId, this, [this, id = message.id](std::optional<AppError> failure) {
            if (failure) {
                std::fprintf(stderr, "save failed: %s\n", qPrintable(failure->description()));
                QCoreApplication::exit(1);
                return;
            }
            std::printf("%s\n", qPrintable(id));
            // Stdout going to a pipe is buffered, and SIGKILL discards the buffer. Without the
            // flush, an id that was committed and printed could never reach the parent.
            std::fflush(stdout);
            saveNext();
        });
    }

private:
    DataStore &m_store;
    QString m_conversationId;
    qint64 m_nextOrder = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Exactly two arguments are required after the program name. Anything else is a usage error
    // with exit code 2.
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: StoreWriterChild <database path> <conversation id>\n");
        return 2;
    }
    const QString databasePath = arguments.at(1);
    JsonLinesFile::setDirectory(QFileInfo(databasePath).absolutePath());

    CoreDataContainer store(false, databasePath);
    Writer writer(store, arguments.at(2));
    // Messages are written only from this save's success callback, so they never go to a
    // conversation that has not yet been stored.
    store.saveConversation({arguments.at(2), QDateTime::currentDateTime(), QStringLiteral("Kill test"),
                            ConversationStorageModel::PromptType::tutor},
                           &writer, [&writer](std::optional<AppError> failure) {
                               if (failure) {
                                   std::fprintf(stderr, "save failed: %s\n", qPrintable(failure->description()));
                                   QCoreApplication::exit(1);
                                   return;
                               }
                               for (int chain = 0; chain < savesInFlight; ++chain)
                                   writer.saveNext();
                           });
    // Runs until a failure calls exit. Otherwise only the kill ends the process.
    return app.exec();
}
