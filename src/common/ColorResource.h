/*
 * Names the catalogue's colours as a tree of static accessors grouped like the catalogue paths.
 * Each accessor's string is only a key: nothing checks it against the bundle until color() runs,
 * so a path the catalogue lacks still compiles and surfaces only as a warning and a transparent
 * colour at its place of use. The helper macro is undefined at the end, so it stays local to this
 * header.
 */
#pragma once

#include "common/ColorScheme.h"
#include "common/ResourceBundle.h"

#include <QColor>
#include <QString>

#include <utility>

// A named colour of the catalogue, such as "Tint/Primary". The constants below
// are made once, on first use, and shared; the colour itself is resolved at
// each place of use for the scheme in force there.
struct ColorResource
{
    // Passed exactly as written to the bundle's lookup; the constants below mix prefixes such as
    // "Tint/..." and "bg/...", each spelled as the catalogue has it.
    QString name;
    // Points at the bundle rather than holding it, so the bundle must outlive every record; never
    // null after construction, since the constructor takes a reference.
    const ResourceBundle *bundle = nullptr;

    // Every constant below uses the default app bundle.
    explicit ColorResource(QString name, const ResourceBundle &bundle = ResourceBundle::app())
        : name(std::move(name))
        , bundle(&bundle)
    {
    }

    // The value for the scheme; transparent, with a warning, for a name the
    // catalogue lacks.
    QColor color(ColorScheme scheme) const;

    // Declared here and defined below, so callers write paths such as
    // ColorResource::Tint::primary().
    struct Gradients;
    struct Tint;
    struct Bg;
    struct Fill;
    struct Label;
};

// Expands to a static accessor over a function-local static; C++ runs that initialisation once
// even when first calls race, and the reference stays valid until static destruction.
#define VARLO_COLOR_RESOURCE(accessor, path)                                                       \
    static const ColorResource &accessor()                                                         \
    {                                                                                              \
        static const ColorResource resource(QStringLiteral(path));                                 \
        return resource;                                                                           \
    }

// Each gradient's start and end are separate catalogue entries, each resolved on its own.
struct ColorResource::Gradients
{
    struct Atlantis
    {
        VARLO_COLOR_RESOURCE(start, "Gradients/Atlantis/Start")
        VARLO_COLOR_RESOURCE(end, "Gradients/Atlantis/End")
    };
    struct Aurora
    {
        VARLO_COLOR_RESOURCE(start, "Gradients/Aurora/Start")
        VARLO_COLOR_RESOURCE(end, "Gradients/Aurora/End")
    };
    struct Mango
    {
        VARLO_COLOR_RESOURCE(start, "Gradients/Mango/Start")
        VARLO_COLOR_RESOURCE(end, "Gradients/Mango/End")
    };
    struct Mint
    {
        VARLO_COLOR_RESOURCE(start, "Gradients/Mint/Start")
        VARLO_COLOR_RESOURCE(end, "Gradients/Mint/End")
    };
    struct Mono
    {
        VARLO_COLOR_RESOURCE(start, "Gradients/Mono/Start")
        VARLO_COLOR_RESOURCE(end, "Gradients/Mono/End")
    };
    struct Sky
    {
        VARLO_COLOR_RESOURCE(start, "Gradients/Sky/Start")
        VARLO_COLOR_RESOURCE(end, "Gradients/Sky/End")
    };
    struct Sunset
    {
        VARLO_COLOR_RESOURCE(start, "Gradients/Sunset/Start")
        VARLO_COLOR_RESOURCE(end, "Gradients/Sunset/End")
    };
};

struct ColorResource::Tint
{
    VARLO_COLOR_RESOURCE(atlantis, "Tint/Atlantis")
    VARLO_COLOR_RESOURCE(aurora, "Tint/Aurora")
    VARLO_COLOR_RESOURCE(mango, "Tint/Mango")
    VARLO_COLOR_RESOURCE(mint, "Tint/Mint")
    VARLO_COLOR_RESOURCE(nebula, "Tint/Nebula")
    VARLO_COLOR_RESOURCE(primary, "Tint/Primary")
    VARLO_COLOR_RESOURCE(sky, "Tint/Sky")
    VARLO_COLOR_RESOURCE(sunset, "Tint/Sunset")
};

struct ColorResource::Bg
{
    struct Base
    {
        VARLO_COLOR_RESOURCE(primary, "bg/Base/Primary")
        VARLO_COLOR_RESOURCE(secondary, "bg/Base/Secondary")
        VARLO_COLOR_RESOURCE(tertiary, "bg/Base/Tertiary")
    };
    struct Elevated
    {
        VARLO_COLOR_RESOURCE(primary, "bg/Elevated/Primary")
        VARLO_COLOR_RESOURCE(secondary, "bg/Elevated/Secondary")
        VARLO_COLOR_RESOURCE(tertiary, "bg/Elevated/Tertiary")

        struct Grouped
        {
            // Nested inside Elevated, so reached as Bg::Elevated::Grouped::primary().
            VARLO_COLOR_RESOURCE(primary, "bg/Elevated/Grouped/Primary")
            VARLO_COLOR_RESOURCE(secondary, "bg/Elevated/Grouped/Secondary")
            VARLO_COLOR_RESOURCE(tertiary, "bg/Elevated/Grouped/Tertiary")
        };
    };
};

struct ColorResource::Fill
{
    VARLO_COLOR_RESOURCE(primary, "fill/primary")
    VARLO_COLOR_RESOURCE(quaternary, "fill/quaternary")
};

struct ColorResource::Label
{
    VARLO_COLOR_RESOURCE(primary, "label/primary")
    VARLO_COLOR_RESOURCE(secondary, "label/secondary")
    VARLO_COLOR_RESOURCE(tertiary, "label/tertiary")
};

#undef VARLO_COLOR_RESOURCE
