#pragma once

#include "common/chat/CategoryModel.h"
#include "common/chat/PromptType.h"
#include "views/Root/Tab.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class RootViewModel;

// The root view's own navigation state and the actions it hands its screens:
// the selected tab, the category picked for a chat sheet, the kind the scan
// tab scans for, the camera-permission card and the tutor chat's identity.
// QML sees tabs, categories and kinds by their raw values ("" for none).
class RootNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ViewsBuilder with the root view")
    Q_PROPERTY(QString selectedTab READ selectedTabName NOTIFY selectedTabChanged)
    Q_PROPERTY(QString selectedPrompt READ selectedPromptName WRITE setSelectedPromptName NOTIFY
                       selectedPromptChanged)
    Q_PROPERTY(QString scanMode READ scanModeName NOTIFY scanModeChanged)
    Q_PROPERTY(bool isCameraPermissionPresented READ isCameraPermissionPresented WRITE
                       setCameraPermissionPresented NOTIFY isCameraPermissionPresentedChanged)
    Q_PROPERTY(QString tutorId READ tutorIdName NOTIFY tutorIdChanged)
    // The tab bar's buttons in order: {tab, title, icon} with the icon's image path.
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)

public:
    explicit RootNavigation(RootViewModel &viewModel, QObject *parent = nullptr);

    Tab selectedTab() const { return m_selectedTab; }
    QString selectedTabName() const { return rawValue(m_selectedTab); }
    std::optional<CategoryModel> selectedPrompt() const { return m_selectedPrompt; }
    QString selectedPromptName() const;
    // Set by the task picker; cleared ("" or an unknown name) when the chat sheet closes.
    void setSelectedPrompt(std::optional<CategoryModel> category);
    void setSelectedPromptName(const QString &category);
    PromptType scanMode() const { return m_scanMode; }
    QString scanModeName() const { return m_scanMode.rawValue(); }
    bool isCameraPermissionPresented() const { return m_isCameraPermissionPresented; }
    void setCameraPermissionPresented(bool presented);
    QUuid tutorId() const { return m_tutorId; }
    QString tutorIdName() const { return m_tutorId.toString(QUuid::WithoutBraces); }
    QVariantList tabs() const;

    // A tab button: a selection haptic, then the tab, also when already selected.
    Q_INVOKABLE void select(const QString &tab);
    void selectTab(Tab tab);
    // The task picker's scan tiles: maths and text scan for their kind,
    // every other category for the plain scan kind.
    Q_INVOKABLE void selectScan(const QString &category);
    void selectScan(CategoryModel category);
    Q_INVOKABLE void selectTutor();
    // A new identity for the tutor chat: new view models, an empty conversation.
    Q_INVOKABLE void startNewTutorChat();
    // Runs when the scan tab's screen disappears.
    Q_INVOKABLE void resetScanMode();
    // The onboarding's completion: the first run is over, the tabs show.
    Q_INVOKABLE void finishOnboarding();
    // The what's-new sheet's dismissal: settled at this app version.
    Q_INVOKABLE void storeWhatsNewVersion();

    // The kind of the chat sheet opened for a picked category.
    static PromptType promptType(CategoryModel category);
    Q_INVOKABLE QString promptTypeFor(const QString &category) const;

    static std::optional<CategoryModel> categoryNamed(const QString &name);

signals:
    void selectedTabChanged();
    void selectedPromptChanged();
    void scanModeChanged();
    void isCameraPermissionPresentedChanged();
    void tutorIdChanged();

private:
    void setScanMode(PromptType mode);

    QPointer<RootViewModel> m_viewModel;
    Tab m_selectedTab = Tab::type;
    std::optional<CategoryModel> m_selectedPrompt;
    PromptType m_scanMode = PromptType::scan;
    bool m_isCameraPermissionPresented = false;
    QUuid m_tutorId = QUuid::createUuid();
};
