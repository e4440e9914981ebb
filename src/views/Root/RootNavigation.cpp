/*
 * Holds the root screen's navigation state: the selected tab, the scan mode, the selected prompt
 * category and the tutor chat id. Each setter emits its signal only on a real change. It writes
 * onboarding and what's-new records through the root view model. Categories, tabs and prompt kinds
 * cross to QML as raw-value strings, matched by linear search.
 */
#include "views/Root/RootNavigation.h"

#include "views/Common/HapticFeedback.h"
#include "views/Root/RootViewModel.h"

#include <QVariantMap>

RootNavigation::RootNavigation(RootViewModel &viewModel, QObject *parent)
    : QObject(parent)
    , m_viewModel(&viewModel)
{
}

std::optional<CategoryModel> RootNavigation::categoryNamed(const QString &name)
{
    // A linear search by raw value; an unknown or empty name finds nothing.
    for (const CategoryModel category : CategoryModel::allCases()) {
        if (category.rawValue() == name)
            return category;
    }
    return std::nullopt;
}

QString RootNavigation::selectedPromptName() const
{
    // An empty string means no prompt is selected.
    return m_selectedPrompt ? m_selectedPrompt->rawValue() : QString();
}

void RootNavigation::setSelectedPrompt(std::optional<CategoryModel> category)
{
    if (m_selectedPrompt == category)
        return;
    m_selectedPrompt = category;
    emit selectedPromptChanged();
}

void RootNavigation::setSelectedPromptName(const QString &category)
{
    setSelectedPrompt(categoryNamed(category));
}

void RootNavigation::setCameraPermissionPresented(bool presented)
{
    if (m_isCameraPermissionPresented == presented)
        return;
    m_isCameraPermissionPresented = presented;
    emit isCameraPermissionPresentedChanged();
}

QVariantList RootNavigation::tabs() const
{
    QVariantList buttons;
    // One map per tab, with keys tab, title and icon, in the order of allCases.
    for (Tab tab : allCases<Tab>()) {
        buttons.append(QVariantMap{{QStringLiteral("tab"), rawValue(tab)},
                                   {QStringLiteral("title"), title(tab)},
                                   {QStringLiteral("icon"), icon(tab).name}});
    }
    return buttons;
}

void RootNavigation::select(const QString &tab)
{
    const auto picked = fromRawValue<Tab>(tab);
    // An unknown tab name does nothing and gives no haptic feedback. A known one gives it even
    // when that tab is already selected.
    if (!picked)
        return;
    HapticFeedback::selection().selectionChanged();
    selectTab(*picked);
}

void RootNavigation::selectTab(Tab tab)
{
    if (m_selectedTab == tab)
        return;
    // Taken before the assignment, because the check is on the tab being left.
    const bool leavingScan = m_selectedTab == Tab::scan;
    m_selectedTab = tab;
    // The scan screen exists only while its tab shows, so leaving the tab
    // is when it disappears.
    if (leavingScan)
        resetScanMode();
    emit selectedTabChanged();
}

void RootNavigation::selectScan(const QString &category)
{
    // An unknown category name is ignored.
    if (const auto picked = categoryNamed(category))
        selectScan(*picked);
}

void RootNavigation::selectScan(CategoryModel category)
{
    // Unlike promptType, text gets its own scan mode here, and every other category gets the
    // general one. The mode is set before the tab switch, so the scan screen already has it when
    // it appears.
    switch (category) {
    case CategoryModel::maths:
        setScanMode(PromptType::maths);
        break;
    case CategoryModel::text:
        setScanMode(PromptType::text);
        break;
    default:
        setScanMode(PromptType::scan);
        break;
    }
    selectTab(Tab::scan);
}

void RootNavigation::selectTutor()
{
    selectTab(Tab::tutor);
}

void RootNavigation::startNewTutorChat()
{
    // Every call makes a new random id and emits, even with a tutor chat already open.
    m_tutorId = QUuid::createUuid();
    emit tutorIdChanged();
}

void RootNavigation::resetScanMode()
{
    setScanMode(PromptType::scan);
}

void RootNavigation::setScanMode(PromptType mode)
{
    if (m_scanMode == mode)
        return;
    m_scanMode = mode;
    emit scanModeChanged();
}

void RootNavigation::finishOnboarding()
{
    // With no view model, nothing is stored and onboarding stays as it is.
    if (!m_viewModel)
        return;
    // The stored flag is written before the presenting state clears.
    m_viewModel->alreadyPresentedOnboarding().write(true);
    m_viewModel->setShouldPresentOnboarding(false);
}

void RootNavigation::storeWhatsNewVersion()
{
    if (m_viewModel)
        m_viewModel->whatsNewStorage().setValue(RootViewModel::currentVersion());
}

PromptType RootNavigation::promptType(CategoryModel category)
{
    switch (category) {
    case CategoryModel::maths:
        return PromptType::maths;
    case CategoryModel::text:
    // Both text and quizzes give the general scan kind.
    case CategoryModel::quizzes:
        return PromptType::scan;
    case CategoryModel::rewrite:
        return PromptType::rewrite;
    case CategoryModel::essay:
        return PromptType::essay;
    case CategoryModel::summary:
        return PromptType::summary;
    case CategoryModel::other:
        return PromptType::other;
    case CategoryModel::tutor:
        return PromptType::tutor;
    }
    Q_UNREACHABLE();
}

QString RootNavigation::promptTypeFor(const QString &category) const
{
    const auto picked = categoryNamed(category);
    // An unknown category gives an empty string.
    return picked ? promptType(*picked).rawValue() : QString();
}
