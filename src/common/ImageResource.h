#pragma once

#include "common/ResourceBundle.h"

#include <QColor>
#include <QHashFunctions>
#include <QImage>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

// A named image of the catalogue, such as "TabBar/Scan". Two records are equal
// when their names match exactly (case included) and they come from the same
// bundle. The constants below are made once, on first use, and shared.
struct ImageResource
{
    QString name;
    const ResourceBundle *bundle = nullptr;

    explicit ImageResource(QString name, const ResourceBundle &bundle = ResourceBundle::app())
        : name(std::move(name))
        , bundle(&bundle)
    {
    }

    friend bool operator==(const ImageResource &, const ImageResource &) = default;

    // Whether the catalogue has artwork for the name.
    bool exists() const;
    // Drawn in one colour, to take the colour of its place of use.
    bool isTemplate() const;
    // The artwork's own size in logical pixels; empty when unknown.
    QSize naturalSize() const;
    // Edges that keep their size when the image is stretched.
    QMargins capInsets() const;
    // The SVG file of the artwork; empty, with a warning, when unknown.
    QUrl url() const;

    // The artwork drawn into logicalSize (its natural size when empty) at the
    // device pixel ratio. With a tint every opaque pixel takes that colour,
    // as a template image does. An unknown name gives a transparent image of
    // the asked size, with a warning.
    QImage image(QSize logicalSize = {}, qreal devicePixelRatio = 1.0,
                 const std::optional<QColor> &tint = std::nullopt) const;

    static const ImageResource &varloLogo();
    // The app's icon, also the window's.
    static const ImageResource &appIcon();
    static const ImageResource &brenkLogo();
    static const ImageResource &loadingIndicator();
    static const ImageResource &checkmarkCustom();

    struct Category;
    struct TypeScreen;
    struct Icons;
    struct MessageBubble;
    struct EssayDetailed;
    struct TabBar;
    struct Themes;
    struct Scan;
    struct Onboarding;
    struct RatingPrompt;
    struct WhatsNew;
};

// The name first, then the bundle.
inline size_t qHash(const ImageResource &resource, size_t seed = 0)
{
    return qHashMulti(seed, resource.name, resource.bundle);
}

#define VARLO_IMAGE_RESOURCE(accessor, path)                                                       \
    static const ImageResource &accessor()                                                         \
    {                                                                                              \
        static const ImageResource resource(QStringLiteral(path));                                 \
        return resource;                                                                           \
    }

#define VARLO_TOP_LEVEL_IMAGE_RESOURCE(accessor, path)                                             \
    inline const ImageResource &ImageResource::accessor()                                          \
    {                                                                                              \
        static const ImageResource resource(QStringLiteral(path));                                 \
        return resource;                                                                           \
    }

VARLO_TOP_LEVEL_IMAGE_RESOURCE(varloLogo, "VarloLogo")
VARLO_TOP_LEVEL_IMAGE_RESOURCE(appIcon, "AppIcon")
VARLO_TOP_LEVEL_IMAGE_RESOURCE(brenkLogo, "BrenkLogo")
VARLO_TOP_LEVEL_IMAGE_RESOURCE(loadingIndicator, "loadingIndicator")
VARLO_TOP_LEVEL_IMAGE_RESOURCE(checkmarkCustom, "CheckmarkCustom")

struct ImageResource::Category
{
    VARLO_IMAGE_RESOURCE(askAnything, "Category/AskAnything")
    VARLO_IMAGE_RESOURCE(essay, "Category/Essay")
    VARLO_IMAGE_RESOURCE(math, "Category/Math")
    VARLO_IMAGE_RESOURCE(quizzes, "Category/Quizzes")
    VARLO_IMAGE_RESOURCE(scan, "Category/Scan")
    VARLO_IMAGE_RESOURCE(summary, "Category/Summary")
    VARLO_IMAGE_RESOURCE(text, "Category/Text")
    VARLO_IMAGE_RESOURCE(tutor, "Category/Tutor")
};

struct ImageResource::TypeScreen
{
    VARLO_IMAGE_RESOURCE(documentAi, "TypeScreen/document.ai")
    VARLO_IMAGE_RESOURCE(messageBubble, "TypeScreen/message.bubble")
    VARLO_IMAGE_RESOURCE(squareRootAlt, "TypeScreen/square.root.alt")
    VARLO_IMAGE_RESOURCE(summaryAi, "TypeScreen/summary.ai")
    VARLO_IMAGE_RESOURCE(text, "TypeScreen/text")
    VARLO_IMAGE_RESOURCE(textAi, "TypeScreen/text.ai")
};

struct ImageResource::Icons
{
    VARLO_IMAGE_RESOURCE(arrow, "Icons/Arrow")
    VARLO_IMAGE_RESOURCE(chatGPT, "Icons/ChatGPT")
    VARLO_IMAGE_RESOURCE(newConversation, "Icons/NewConversation")
    VARLO_IMAGE_RESOURCE(paperclip, "Icons/Paperclip")
    VARLO_IMAGE_RESOURCE(chevronRight, "Icons/chevronRight")
    VARLO_IMAGE_RESOURCE(compass, "Icons/compass")
    VARLO_IMAGE_RESOURCE(copy, "Icons/copy")
    VARLO_IMAGE_RESOURCE(doc, "Icons/doc")
    VARLO_IMAGE_RESOURCE(envelope, "Icons/envelope")
    VARLO_IMAGE_RESOURCE(varloStars, "Icons/varloStars")
    VARLO_IMAGE_RESOURCE(openSource, "Icons/openSource")
    VARLO_IMAGE_RESOURCE(share, "Icons/share")
    VARLO_IMAGE_RESOURCE(shield, "Icons/shield")
    VARLO_IMAGE_RESOURCE(star, "Icons/star")
};

struct ImageResource::MessageBubble
{
    VARLO_IMAGE_RESOURCE(assistant, "MessageBubble/Assistant")
    VARLO_IMAGE_RESOURCE(user, "MessageBubble/User")
};

struct ImageResource::EssayDetailed
{
    VARLO_IMAGE_RESOURCE(clock, "EssayDetailed/clock")
    VARLO_IMAGE_RESOURCE(sizeX, "EssayDetailed/size.x")
};

struct ImageResource::TabBar
{
    VARLO_IMAGE_RESOURCE(home, "TabBar/Home")
    VARLO_IMAGE_RESOURCE(scan, "TabBar/Scan")
    VARLO_IMAGE_RESOURCE(settings, "TabBar/Settings")
    VARLO_IMAGE_RESOURCE(tutor, "TabBar/Tutor")
    VARLO_IMAGE_RESOURCE(history, "TabBar/history")
};

struct ImageResource::Themes
{
    VARLO_IMAGE_RESOURCE(dark, "Themes/dark")
    VARLO_IMAGE_RESOURCE(light, "Themes/light")
    VARLO_IMAGE_RESOURCE(system, "Themes/system")
};

struct ImageResource::Scan
{
    struct CroppingFrameCorners
    {
        VARLO_IMAGE_RESOURCE(background, "Scan/CroppingFrameCorners/Background")
        VARLO_IMAGE_RESOURCE(bottomLeft, "Scan/CroppingFrameCorners/BottomLeft")
        VARLO_IMAGE_RESOURCE(bottomRight, "Scan/CroppingFrameCorners/BottomRight")
        VARLO_IMAGE_RESOURCE(topLeft, "Scan/CroppingFrameCorners/TopLeft")
        VARLO_IMAGE_RESOURCE(topRight, "Scan/CroppingFrameCorners/TopRight")
    };

    VARLO_IMAGE_RESOURCE(dismiss, "Scan/Dismiss")
    VARLO_IMAGE_RESOURCE(flashlightOff, "Scan/FlashlightOff")
    VARLO_IMAGE_RESOURCE(flashlightOn, "Scan/FlashlightOn")
    VARLO_IMAGE_RESOURCE(grid, "Scan/Grid")
    VARLO_IMAGE_RESOURCE(imageSelection, "Scan/ImageSelection")
    VARLO_IMAGE_RESOURCE(shutter, "Scan/Shutter")
    VARLO_IMAGE_RESOURCE(shutterPressed, "Scan/ShutterPressed")
    VARLO_IMAGE_RESOURCE(solve, "Scan/Solve")
};

struct ImageResource::Onboarding
{
    VARLO_IMAGE_RESOURCE(logo, "Onboarding/Logo")
    VARLO_IMAGE_RESOURCE(math, "Onboarding/Math")
    VARLO_IMAGE_RESOURCE(scanningBorder, "Onboarding/ScanningBorder")
    VARLO_IMAGE_RESOURCE(scanningMask, "Onboarding/ScanningMask")
    VARLO_IMAGE_RESOURCE(writing, "Onboarding/Writing")
    VARLO_IMAGE_RESOURCE(background, "Onboarding/background")
    VARLO_IMAGE_RESOURCE(scanningFrame, "Onboarding/scanningFrame")
};

struct ImageResource::RatingPrompt
{
    VARLO_IMAGE_RESOURCE(blur, "RatingPrompt/Blur")
    VARLO_IMAGE_RESOURCE(stars, "RatingPrompt/Stars")
};

struct ImageResource::WhatsNew
{
    VARLO_IMAGE_RESOURCE(badge, "WhatsNew/Badge")
    VARLO_IMAGE_RESOURCE(home, "WhatsNew/Home")
    VARLO_IMAGE_RESOURCE(tutor, "WhatsNew/Tutor")
};

#undef VARLO_IMAGE_RESOURCE
#undef VARLO_TOP_LEVEL_IMAGE_RESOURCE
