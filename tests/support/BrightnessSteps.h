#pragma once

class QImage;
class QRectF;

// How a region of a grabbed window is lit: its darkest and brightest device
// pixels and the largest step between neighbours. The sharp edge of a label
// or an icon makes a large step; a blur spreads it over many small ones.
namespace BrightnessSteps {

struct Found
{
    int lowest = 255;
    int highest = 0;
    int sharpestStep = 0;
};

// The rect is in points; the image carries its device pixel ratio.
Found in(const QImage &image, const QRectF &rect);

} // namespace BrightnessSteps
