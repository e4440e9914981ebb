/*
 * Builds one test's conversation stack in dependency order. A fake cloud function starts on
 * loopback, a switchable network uses its configuration, a title service uses that network, and a
 * real store sits on a SQLite file in a temporary folder behind the controllable front. The
 * members are destroyed in reverse order of declaration, so the stores close before their
 * temporary folder is removed. Static helpers turn live rows, stored rows and recorded requests
 * into short strings, so tests compare plain lists of text.
 */
#include "support/ConversationHarness.h"

#include "services/DataStore/CoreDataContainer.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

using namespace std::chrono_literals;

namespace {

// Live rows and stored rows share this format, so a test can compare the screen with the store. An
// error row must carry a notification, since it is dereferenced.
QString describe(Message::Kind kind, const QString &text, const QImage &image,
                 std::optional<ErrorNotification> notification)
{
    switch (kind) {
    case Message::Kind::user: return QStringLiteral("user:") + text;
    case Message::Kind::assistant: return QStringLiteral("assistant:") + text;
    case Message::Kind::loading: return QStringLiteral("loading");
    case Message::Kind::image: return QStringLiteral("image %1x%2").arg(image.width()).arg(image.height());
    case Message::Kind::error:
        return *notification == ErrorNotification::offline ? QStringLiteral("error:offline")
                                                           : QStringLiteral("error:other");
    }
    Q_UNREACHABLE();
}

// Maps a stored kind to a row kind; stored content has no loading kind.
Message::Kind rowKind(MessageStorageModel::Contetn::Kind kind)
{
    switch (kind) {
    case MessageStorageModel::Contetn::Kind::user: return Message::Kind::user;
    case MessageStorageModel::Contetn::Kind::assistant: return Message::Kind::assistant;
    case MessageStorageModel::Contetn::Kind::image: return Message::Kind::image;
    case MessageStorageModel::Contetn::Kind::error: return Message::Kind::error;
    }
    Q_UNREACHABLE();
}

} // namespace

// Durations in ConversationTimings' declared order: 40, 20, 50 and 30 ms.
const ConversationTimings ConversationHarness::fast{40ms, 20ms, 50ms, 30ms};

ConversationHarness::ConversationHarness()
    : m_fake(std::make_unique<FakeCloudFunction>())
{
    // Started before its configuration is read for the network.
    m_fake->start();
    m_network = std::make_unique<SwitchableNetwork>(m_fake->configuration());
    m_titles = std::make_unique<TitleService>(*m_network);
    m_backing = std::make_unique<CoreDataContainer>(false, storePath());
    m_store = std::make_unique<ControllableDataStore>(*m_backing);
}

QString ConversationHarness::storePath() const
{
    return QDir(m_storeDirectory.path()).filePath("VarloAI.sqlite");
}

QString ConversationHarness::onlyConversationId()
{
    const auto conversations = m_store->fetchConversations();
    // A failed read, no conversation, or more than one conversation all give an empty string.
    if (!conversations || conversations.value().size() != 1)
        return QString();
    return conversations.value().first().id;
}

QStringList ConversationHarness::storedRows(const QString &conversationId)
{
    QStringList rows;
    const auto messages = m_store->fetchMessages(conversationId);
    // A failed read becomes a one-line list with the error's description, so a failing comparison
    // shows why.
    if (!messages)
        return {QStringLiteral("read failed: ") + messages.error().description()};
    for (const MessageStorageModel &message : messages.value())
        rows << describe(rowKind(message.contetn.kind()), message.contetn.text(), message.contetn.image(),
                         message.contetn.notification());
    return rows;
}

QList<qint64> ConversationHarness::storedOrders(const QString &conversationId)
{
    QList<qint64> orders;
    const auto messages = m_store->fetchMessages(conversationId);
    // A failed read gives an empty list.
    if (messages) {
        for (const MessageStorageModel &message : messages.value())
            orders << message.order;
    }
    return orders;
}

QString ConversationHarness::titleReply(const QString &title, const QString &category)
{
    // QJsonObject keeps its keys sorted, so titleReply("Essay", "essay") gives
    // {"category":"essay","title":"Essay"}.
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("title"), title}, {QStringLiteral("category"), category}})
            .toJson(QJsonDocument::Compact));
}

QStringList ConversationHarness::rowDescriptions(const MessageListModel &rows)
{
    QStringList descriptions;
    for (const Message &row : rows.rows())
        descriptions << describe(row.kind(), row.text(), row.image(), row.notification());
    return descriptions;
}

QStringList ConversationHarness::wireHistory(const RecordedRequest &request)
{
    QStringList lines;
    for (const QJsonValue &entry : request.data.value(QStringLiteral("message")).toArray()) {
        QStringList parts;
        for (const QJsonValue &content : entry.toObject().value(QStringLiteral("content")).toArray()) {
            const QJsonObject part = content.toObject();
            // Any part that is not an image is printed as quoted text, and a missing "text" prints
            // as "".
            if (part.value(QStringLiteral("type")).toString() == QStringLiteral("image_url"))
                parts << QStringLiteral("[image]");
            else
                parts << QLatin1Char('"') + part.value(QStringLiteral("text")).toString() + QLatin1Char('"');
        }
        // For example, a user entry with the text "hi" and one image gives user: "hi" [image].
        lines << entry.toObject().value(QStringLiteral("role")).toString() + QStringLiteral(": ")
                     + parts.join(QLatin1Char(' '));
    }
    return lines;
}

QString ConversationHarness::requestType(const RecordedRequest &request)
{
    return request.data.value(QStringLiteral("requestType")).toString();
}

QImage ConversationHarness::photo()
{
    // The 8x6 fill with one dark line across row 3, from x 1 to 6, is fixed, so every call gives
    // the same pixels and the same encoding.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(240, 240, 230));
    for (int x = 1; x < 7; ++x)
        image.setPixelColor(x, 3, QColor(20, 20, 90));
    return image;
}
