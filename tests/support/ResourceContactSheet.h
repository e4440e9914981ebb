#pragma once

#include <QImage>
#include <QStringList>

class ResourceBundle;

// The whole colour and image catalogue on one picture: every colour swatch and
// every image, each labelled with its path, the light scheme on the left and
// the dark one on the right.
struct ResourceContactSheet
{
    QImage image;
    // "<path> (<scheme>): <what went wrong>" for each resource that did not
    // resolve or drew nothing.
    QStringList failures;
    int colorCount = 0;
    int imageCount = 0;

    static ResourceContactSheet render(const ResourceBundle &bundle);
};
