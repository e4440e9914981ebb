/*
 * Paints a catalogue of every colour and image in a ResourceBundle as two side-by-side panels,
 * light scheme and dark, onto one image at device pixel ratio 2. render works out one height that
 * fits both panels, then a SchemePanel per scheme draws headings, colour swatches and image cells
 * in a six-column grid. Each panel appends its problems to the sheet's shared failures list while
 * it draws, so light-scheme failures come before dark ones.
 */
#include "support/ResourceContactSheet.h"

#include "common/ColorResource.h"
#include "common/ImageResource.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int columns = 6;
constexpr int cellWidth = 176;
constexpr int colorCellHeight = 96;
constexpr int imageCellHeight = 164;
constexpr int imageBoxHeight = 120;
constexpr int margin = 24;
constexpr int headingHeight = 56;
// Sizes below are logical points; the backing image holds twice as many pixels on each side.
constexpr qreal pixelRatio = 2.0;

QString schemeName(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
}

// Converting to ARGB32 first lets a single loop read alpha from any input format; a null or empty
// image has no pixels and counts as blank.
bool hasVisiblePixel(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) > 0)
                return true;
        }
    }
    return false;
}

// Rounds up: 7 items need 2 rows of 6, and 0 items need 0 rows.
int rowsFor(int count)
{
    return (count + columns - 1) / columns;
}

class SchemePanel
{
public:
    SchemePanel(QPainter &painter, const ResourceBundle &bundle, ColorScheme scheme,
                QStringList &failures)
        : m_painter(painter)
        , m_bundle(bundle)
        , m_scheme(scheme)
        , m_failures(failures)
    {
    }

    void draw(QPoint origin, int height)
    {
        // Panel width is 6 times 176 plus two 24 margins, 1104 points.
        const QRect panel(origin, QSize(columns * cellWidth + 2 * margin, height));
        m_painter.fillRect(panel, colour("bg/Base/Primary"));

        int y = origin.y() + margin;
        heading(QPoint(origin.x() + margin, y),
                QStringLiteral("Colours, %1 scheme").arg(schemeName(m_scheme)));
        y += headingHeight;
        const QStringList colorPaths = m_bundle.colorPaths();
        for (int i = 0; i < colorPaths.size(); ++i)
            colorCell(cellOrigin(origin, y, i, colorCellHeight), colorPaths[i]);
        // Moves past the colour grid and one margin gap, so the image heading starts below the
        // last colour row.
        y += rowsFor(colorPaths.size()) * colorCellHeight + margin;

        heading(QPoint(origin.x() + margin, y),
                QStringLiteral("Images, %1 scheme (templates in label/primary)")
                    .arg(schemeName(m_scheme)));
        y += headingHeight;
        const QStringList imagePaths = m_bundle.imagePaths();
        for (int i = 0; i < imagePaths.size(); ++i)
            imageCell(cellOrigin(origin, y, i, imageCellHeight), imagePaths[i]);
    }

private:
    // Fills rows left to right: index 7 goes to column 1 of row 1, that is 24 plus 176 points
    // across and one cell height down.
    static QPoint cellOrigin(QPoint panelOrigin, int top, int index, int cellHeight)
    {
        return QPoint(panelOrigin.x() + margin + (index % columns) * cellWidth,
                      top + (index / columns) * cellHeight);
    }

    // Every chrome colour is looked up in the panel's own scheme, so the dark panel draws with
    // dark colours.
    QColor colour(const char *path) const
    {
        return ColorResource(QString::fromLatin1(path), m_bundle).color(m_scheme);
    }

    void heading(QPoint at, const QString &text)
    {
        QFont font = m_painter.font();
        font.setPixelSize(22);
        font.setBold(true);
        m_painter.setFont(font);
        m_painter.setPen(colour("label/primary"));
        m_painter.drawText(QRect(at, QSize(columns * cellWidth, headingHeight - 12)),
                           Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    void label(const QRect &box, const QString &text)
    {
        QFont font = m_painter.font();
        font.setPixelSize(12);
        font.setBold(false);
        m_painter.setFont(font);
        m_painter.setPen(colour("label/secondary"));
        m_painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, text);
    }

    void fail(const QString &path, const QString &problem)
    {
        m_failures.append(QStringLiteral("%1 (%2): %3").arg(path, schemeName(m_scheme), problem));
    }

    void colorCell(QPoint at, const QString &path)
    {
        const ColorResource resource(path, m_bundle);
        // The bundle is asked first, so a path it does not hold is reported as missing instead of
        // drawn with whatever the resource falls back to.
        if (!m_bundle.color(path)) {
            fail(path, QStringLiteral("no such colour"));
            return;
        }
        const QColor value = resource.color(m_scheme);
        // An invalid or fully transparent colour is recorded but still drawn, so it appears as an
        // empty swatch on the sheet.
        if (!value.isValid() || value.alpha() == 0)
            fail(path, QStringLiteral("colour is invalid or fully transparent"));

        // A 56 by 44 swatch centred in the 176-point cell, 60 points in from its left edge.
        const QRectF swatch(at.x() + (cellWidth - 56) / 2.0, at.y(), 56, 44);
        QPainterPath shape;
        shape.addRoundedRect(swatch, 10, 10);
        // Antialiasing stays on the shared painter for everything drawn after this.
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.fillPath(shape, value);
        m_painter.setPen(QPen(colour("fill/primary"), 1));
        m_painter.drawPath(shape);
        // The hex value shows alpha only when the colour is translucent.
        label(QRect(at.x() + 4, at.y() + 48, cellWidth - 8, colorCellHeight - 48),
              path + QLatin1Char('\n') + value.name(value.alpha() < 255 ? QColor::HexArgb
                                                                        : QColor::HexRgb));
    }

    void imageCell(QPoint at, const QString &path)
    {
        const ImageResource resource(path, m_bundle);
        const QRect box(at.x() + 6, at.y(), cellWidth - 12, imageBoxHeight);
        // The camera controls sit on the live picture, so they show on black.
        const bool overCamera = path.startsWith(QLatin1String("Scan/"));
        QPainterPath backdrop;
        backdrop.addRoundedRect(box, 12, 12);
        m_painter.fillPath(backdrop, overCamera ? QColor(Qt::black) : colour("bg/Elevated/Secondary"));

        if (!resource.exists()) {
            fail(path, QStringLiteral("no such image"));
            return;
        }
        QSize size = resource.naturalSize();
        if (size.isEmpty()) {
            fail(path, QStringLiteral("artwork has no size"));
            return;
        }
        // A box 164 by 120 leaves 148 by 104 of room; larger artwork is scaled down keeping its
        // shape, and smaller artwork is never enlarged.
        const QSize room = box.size() - QSize(16, 16);
        if (size.width() > room.width() || size.height() > room.height())
            size = size.scaled(room, Qt::KeepAspectRatio);

        // Template images are drawn in the scheme's label colour; others keep their own colours.
        const std::optional<QColor> tint =
            resource.isTemplate() ? std::optional<QColor>(colour("label/primary")) : std::nullopt;
        // Rendered at ratio 2 at the logical size, so it lands pixel for pixel on the sheet.
        const QImage picture = resource.image(size, pixelRatio, tint);
        // An image that draws nothing is recorded but still placed, with its label.
        if (!hasVisiblePixel(picture))
            fail(path, QStringLiteral("drew nothing"));
        // Centres the scaled picture inside the box.
        const QPoint topLeft(box.x() + (box.width() - size.width()) / 2,
                             box.y() + (box.height() - size.height()) / 2);
        m_painter.drawImage(QRect(topLeft, size), picture);
        label(QRect(at.x() + 4, at.y() + imageBoxHeight + 4, cellWidth - 8,
                    imageCellHeight - imageBoxHeight - 4),
              path + (resource.isTemplate() ? QStringLiteral(" (template)") : QString()));
    }

    QPainter &m_painter;
    const ResourceBundle &m_bundle;
    ColorScheme m_scheme;
    QStringList &m_failures;
};

} // namespace

ResourceContactSheet ResourceContactSheet::render(const ResourceBundle &bundle)
{
    ResourceContactSheet sheet;
    sheet.colorCount = int(bundle.colorPaths().size());
    sheet.imageCount = int(bundle.imagePaths().size());

    const int panelWidth = columns * cellWidth + 2 * margin;
    // Both panels use this one height. With 12 colours and 7 images it is 24 + 56 + 2×96 + 24 + 56
    // + 2×164 + 24 = 704.
    const int height = margin + headingHeight + rowsFor(sheet.colorCount) * colorCellHeight
        + margin + headingHeight + rowsFor(sheet.imageCount) * imageCellHeight + margin;
    // Two panels wide, multiplied by the pixel ratio for the backing store.
    sheet.image = QImage(QSize(2 * panelWidth, height) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    sheet.image.setDevicePixelRatio(pixelRatio);
    // Starts transparent; each panel then fills its whole rectangle with its own base colour.
    sheet.image.fill(Qt::transparent);

    QPainter painter(&sheet.image);
    // Light on the left at x 0, dark from panelWidth on, both sharing one failures list.
    SchemePanel(painter, bundle, ColorScheme::light, sheet.failures).draw(QPoint(0, 0), height);
    SchemePanel(painter, bundle, ColorScheme::dark, sheet.failures).draw(QPoint(panelWidth, 0), height);
    return sheet;
}
