// Opens a conversation store as the app does, under whatever limits it was
// started with (another user, a file-size limit), and tells what it reads and
// whether a new chat saves: one line "conversation <id> <message count>" per
// stored conversation, newest first, then "save ok" or "save failed".
//
// Usage: StoreUnwritableChild <database path> [<largest file size in bytes>]

#include "platform/JsonLinesFile.h"
#include "services/DataStore/CoreDataContainer.h"
#include "support/AwaitRead.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

#include <sys/resource.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fprintf(stderr, "usage: StoreUnwritableChild <database path> [<largest file size in bytes>]\n");
        return 2;
    }
    if (arguments.size() == 3) {
        // A write past the limit then fails, as on a full disk, instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t bytes = arguments.at(2).toULongLong();
        const rlimit limit{bytes, bytes};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            std::perror("setrlimit");
            return 2;
        }
    }
    QTemporaryDir records;
    JsonLinesFile::setDirectory(records.path());

    CoreDataContainer store(false, arguments.at(1));
    const auto conversations = store.fetchConversations();
    if (conversations) {
        for (const ConversationStorageModel &conversation : conversations.value()) {
            const auto messages = store.fetchMessages(conversation.id);
            const auto inBackground = awaitBackgroundRead(store, conversation.id);
            std::printf("conversation %s %lld, in the background %lld\n", qPrintable(conversation.id),
                        messages ? qlonglong(messages.value().size()) : -1LL,
                        inBackground ? qlonglong(inBackground.value().size()) : -1LL);
        }
    }

    QObject context;
    bool saved = true;
    const auto outcome = [&](std::optional<AppError> failure) { saved = saved && !failure; };
    store.saveConversation({QStringLiteral("new"), QDateTime::currentDateTime(), QStringLiteral("New chat"),
                            ConversationStorageModel::PromptType::tutor},
                           &context, outcome);
    store.saveMessages({{QStringLiteral("n0"), 0, MessageStorageModel::Contetn::user(QStringLiteral("Hello"))}},
                       QStringLiteral("new"), &context, [&](std::optional<AppError> failure) {
                           outcome(failure);
                           QCoreApplication::quit();
                       });
    app.exec();
    std::printf("save %s\n", saved ? "ok" : "failed");
    return 0;
}
