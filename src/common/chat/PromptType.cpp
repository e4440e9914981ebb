/*
 * Describes each chat type by its stored identifier, title, opening greeting, icons, tint and
 * gradient. Each is chosen by a switch over the type in which every case returns. fromRawValue
 * inverts rawValue by searching allCases, so a new case needs both an identifier and a place in
 * that list. Several types share artwork and colours: biology, physics and chemistry follow
 * quizzes, and scan follows text.
 */
#include "common/chat/PromptType.h"

#include "common/LocalizedText.h"
#include "common/chat/GradientPair.h"
#include "utils/RandomIndex.h"

namespace {

using Gradients = ColorResource::Gradients;
using Tint = ColorResource::Tint;

// Picks the entry at the index that randomIndex gives for the list's size; every caller here
// passes a non-empty list.
QString randomText(const QList<QString> &texts)
{
    return texts.at(randomIndex(texts.size()));
}

} // namespace

const QList<PromptType> &PromptType::allCases()
{
    // Built once, on the first call. Its order sets the search order of fromRawValue, but no two
    // cases share a raw value, so the order never changes the result.
    static const QList<PromptType> cases{essay, rewrite, summary, scan, text, maths,
                                         quizzes, biology, physics, chemistry, tutor, other};
    return cases;
}

std::optional<PromptType> PromptType::fromRawValue(const QString &rawValue)
{
    // Matching is exact and case-sensitive: "math" gives maths, while "maths" gives none.
    for (const PromptType type : allCases()) {
        if (type.rawValue() == rawValue)
            return type;
    }
    return std::nullopt;
}

QString PromptType::rawValue() const
{
    switch (m_value) {
    case essay: return QStringLiteral("essay");
    case rewrite: return QStringLiteral("rewrite");
    case summary: return QStringLiteral("summary");
    case scan: return QStringLiteral("scan");
    case text: return QStringLiteral("text");
    // Two identifiers differ from the case names: maths is stored as "math" and quizzes as "quiz".
    case maths: return QStringLiteral("math");
    case quizzes: return QStringLiteral("quiz");
    case biology: return QStringLiteral("biology");
    case physics: return QStringLiteral("physics");
    case chemistry: return QStringLiteral("chemistry");
    case tutor: return QStringLiteral("tutor");
    case other: return QStringLiteral("other");
    }
    Q_UNREACHABLE();
}

QString PromptType::title() const
{
    namespace Titles = LocalizedText::PromptType;
    switch (m_value) {
    case essay: return Titles::essay();
    case rewrite: return Titles::rewrite();
    case summary: return Titles::summary();
    case scan: return Titles::scan();
    case text: return Titles::text();
    case maths: return Titles::maths();
    case quizzes: return Titles::quiz();
    case biology: return Titles::biology();
    case physics: return Titles::physics();
    case chemistry: return Titles::chemistry();
    case tutor: return Titles::tutor();
    case other: return Titles::other();
    }
    Q_UNREACHABLE();
}

QString PromptType::greeting() const
{
    namespace FollowUp = LocalizedText::FollowUp;
    // Only essay, rewrite, summary and other vary: each call draws again from their lists, so two
    // calls can return different greetings for the same type.
    switch (m_value) {
    case tutor:
        return FollowUp::tutor();
    // The scan, text and subject types share one fixed greeting; tutor has its own.
    case scan:
    case text:
    case maths:
    case quizzes:
    case biology:
    case physics:
    case chemistry:
        return FollowUp::scan();
    case essay:
        return randomText({FollowUp::Essay::notSureTopic(), FollowUp::Essay::startingNewEssay(),
                           FollowUp::Essay::whatAbout()});
    case rewrite:
        return randomText({FollowUp::Rewrite::differentPerspective(), FollowUp::Rewrite::rephrase()});
    case summary:
        return randomText({FollowUp::Summary::lengthyPiece(), FollowUp::Summary::quickOverview()});
    case other:
        return randomText({FollowUp::Other::service(), FollowUp::Other::uniqueRequest(),
                           FollowUp::Other::askAnything()});
    }
    Q_UNREACHABLE();
}

const ImageResource &PromptType::icon() const
{
    using Category = ImageResource::Category;
    // Rewrite uses the catalogue's text icon and text uses the scan icon, as the category tiles
    // do.
    switch (m_value) {
    case essay: return Category::essay();
    case rewrite: return Category::text();
    case summary: return Category::summary();
    case scan:
    case text: return Category::scan();
    case maths: return Category::math();
    case quizzes:
    case biology:
    case physics:
    case chemistry: return Category::quizzes();
    case tutor: return Category::tutor();
    case other: return Category::askAnything();
    }
    Q_UNREACHABLE();
}

const ColorResource &PromptType::tint() const
{
    // The subject types take the quizzes tint, atlantis.
    switch (m_value) {
    case essay: return Tint::nebula();
    case rewrite: return Tint::sky();
    case summary: return Tint::sunset();
    case scan:
    case text:
        // The primary foreground colour of the scheme in force, not "Tint/Primary".
        return ColorResource::Label::primary();
    case maths: return Tint::mango();
    case quizzes:
    case biology:
    case physics:
    case chemistry: return Tint::atlantis();
    case tutor: return Tint::aurora();
    case other: return Tint::mint();
    }
    Q_UNREACHABLE();
}

const ImageResource &PromptType::typeScreenIcon() const
{
    using TypeScreen = ImageResource::TypeScreen;
    using Category = ImageResource::Category;
    // The subject types and tutor take their category icons here instead of type-screen artwork.
    switch (m_value) {
    case essay: return TypeScreen::documentAi();
    case rewrite: return TypeScreen::text();
    case summary: return TypeScreen::summaryAi();
    case scan:
    case text: return TypeScreen::textAi();
    case maths: return TypeScreen::squareRootAlt();
    case quizzes:
    case biology:
    case physics:
    case chemistry: return Category::quizzes();
    case tutor: return Category::tutor();
    case other: return TypeScreen::messageBubble();
    }
    Q_UNREACHABLE();
}

QList<ColorResource> PromptType::gradientColors() const
{
    // Essay pairs the Aurora gradient with a nebula tint; tutor uses Aurora with the matching
    // aurora tint.
    switch (m_value) {
    case essay:
    case tutor: return gradientPair<Gradients::Aurora>();
    case rewrite: return gradientPair<Gradients::Sky>();
    case summary: return gradientPair<Gradients::Sunset>();
    case scan:
    case text: return gradientPair<Gradients::Mono>();
    case maths: return gradientPair<Gradients::Mango>();
    case quizzes:
    case biology:
    case physics:
    case chemistry: return gradientPair<Gradients::Atlantis>();
    case other: return gradientPair<Gradients::Mint>();
    }
    Q_UNREACHABLE();
}
