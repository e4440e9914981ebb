/*
 * Builds the photo test files, in memory or from committed files under the scan test data. Each
 * one starts from a 48 by 80 red-over-blue picture. It is either written upright, or turned back a
 * quarter and marked with the format's own rotation (TIFF transformation, HEIF irot). JPEG and GIF
 * come from committed files. withPrivateTexts adds the author, place and time strings, a Display
 * P3 profile and an XMP packet to a PNG or JPEG. privateTexts hands back those same strings so a
 * test can search output for them. isRedOverBlue is the shared check that a decoded result came
 * out upright.
 */
#include "support/PhotoFixtures.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>

#include <libheif/heif.h>

#include <cstring>

#include <memory>

namespace {

// Committed fixtures are read by appending their name to this directory, so it keeps its trailing
// slash.
const QString fixtures = QStringLiteral(VARLO_TEST_DATA_DIR "/scan/");

QImage redOverBlue()
{
    // Top half red, bottom half blue, and taller than wide, which is what isRedOverBlue needs;
    // RGB32 has no alpha, so no pixel is transparent.
    QImage image(48, 80, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 48, 40, Qt::red);
    painter.fillRect(0, 40, 48, 40, Qt::blue);
    return image;
}

// Stored a quarter turn back, to be shown turned a quarter clockwise.
QImage turnedBack(const QImage &upright)
{
    // A -90 degree QTransform turns the picture counterclockwise on screen, so 48 by 80 becomes 80
    // by 48 with red on the left.
    return upright.transformed(QTransform().rotate(-90));
}

// Encodes through Qt's image plugins into memory; the optional transformation is stored as the
// file's orientation rather than applied to the pixels.
QByteArray written(const QImage &image, const char *format,
                   QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(transformation);
    // A plugin that is missing or fails gives an empty array, which callers pass straight on as
    // "no fixture".
    return writer.write(image) ? data : QByteArray();
}

QByteArray committed(const QString &name)
{
    QFile file(fixtures + name);
    // A missing or unreadable file also gives an empty array instead of an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// libheif's write callback: the user pointer is the QByteArray given to heif_context_write, and
// each chunk is appended to it in the order libheif produces it.
heif_error appendTo(heif_context *, const void *data, size_t size, void *target)
{
    static_cast<QByteArray *>(target)->append(static_cast<const char *>(data), qsizetype(size));
    return {heif_error_Ok, heif_suberror_Unspecified, ""};
}

// Encoded by libheif, turned back, with the irot box that shows it upright.
QByteArray heif(heif_compression_format compression)
{
    // RGB888 makes each row exactly width times 3 bytes of interleaved R, G, B, which matches the
    // plane copied below.
    const QImage stored = turnedBack(redOverBlue()).convertToFormat(QImage::Format_RGB888);
    // Each libheif object is wrapped as soon as it exists, so every early return releases what was
    // made so far; they are destroyed in reverse order of declaration.
    const std::unique_ptr<heif_context, void (*)(heif_context *)> context(heif_context_alloc(), heif_context_free);
    heif_image *image = nullptr;
    if (heif_image_create(stored.width(), stored.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image)
            .code != heif_error_Ok)
        return {};
    const std::unique_ptr<heif_image, void (*)(const heif_image *)> owned(image, heif_image_release);
    // An 80 by 48 interleaved plane at 8 bits per channel, the turned-back size.
    heif_image_add_plane(image, heif_channel_interleaved, stored.width(), stored.height(), 8);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // Rows are copied one at a time because libheif's stride can be wider than 80 times 3 = 240
    // bytes.
    for (int y = 0; y < stored.height(); ++y)
        std::memcpy(plane + y * stride, stored.constScanLine(y), size_t(stored.width() * 3));

    heif_encoder *encoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), compression, &encoder).code != heif_error_Ok)
        return {};
    const std::unique_ptr<heif_encoder, void (*)(heif_encoder *)> ownedEncoder(encoder, heif_encoder_release);
    // Lossy at 90 is why isRedOverBlue allows some colour drift instead of exact pixel values.
    heif_encoder_set_lossy_quality(encoder, 90);
    const std::unique_ptr<heif_encoding_options, void (*)(heif_encoding_options *)> options(
        heif_encoding_options_alloc(), heif_encoding_options_free);
    // Marks the stored 80 by 48 image to be shown turned a quarter clockwise, which brings red
    // back to the top at 48 by 80.
    options->image_orientation = heif_orientation_rotate_90_cw;
    if (heif_context_encode_image(context.get(), image, encoder, options.get(), nullptr).code != heif_error_Ok)
        return {};
    QByteArray data;
    // Version 1 of libheif's writer struct, whose only callback is appendTo.
    heif_writer writer{1, appendTo};
    if (heif_context_write(context.get(), &writer, &data).code != heif_error_Ok)
        return {};
    return data;
}

const QString author = QStringLiteral("Jana Novakova");
const QString place = QStringLiteral("48.8566N 2.3522E");
const QString takenAt = QStringLiteral("2026:05:01 16:42:07");

QString xmpPacket()
{
    return QStringLiteral("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF"
                          " xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                          "<rdf:Description xmlns:exif=\"http://ns.adobe.com/exif/1.0/\""
                          " exif:GPSLatitude=\"%1\" exif:DateTimeOriginal=\"%2\"/>"
                          "</rdf:RDF></x:xmpmeta>")
        .arg(place, takenAt);
}

// A JPEG's XMP segment, as cameras and editors put it right after the start of the image.
QByteArray withXmpSegment(const QByteArray &jpeg)
{
    // The identifier is 28 characters, and the 29 bytes passed include its terminating zero byte,
    // which separates it from the packet.
    const QByteArray payload = QByteArray("http://ns.adobe.com/xap/1.0/", 29) + xmpPacket().toUtf8();
    // A JPEG segment length counts its own two length bytes but not the marker, so a 300-byte
    // payload is written as 302.
    const qsizetype length = payload.size() + 2;
    QByteArray segment("\xff\xe1");
    // The APP1 marker, then the length big-endian (302 becomes bytes 0x01 and 0x2E), then the
    // payload.
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(payload);
    // The first two bytes are the JPEG start-of-image marker; the new segment goes right after
    // them, ahead of everything Qt wrote.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace

namespace PhotoFixtures {

QByteArray withPrivateTexts(const QString &suffix)
{
    QImage photo = redOverBlue();
    photo.setText(QStringLiteral("Author"), author);
    photo.setText(QStringLiteral("Creation Time"), takenAt);
    photo.setText(QStringLiteral("Comment"), QStringLiteral("Taken at ") + place);
    // A wide-gamut profile, so a test can check whether an export keeps or drops the embedded
    // colour space.
    photo.setColorSpace(QColorSpace::DisplayP3);
    // PNG can hold the XMP packet as a text chunk under this key; for JPEG the packet is spliced
    // in by hand after writing.
    if (suffix == "png") {
        photo.setText(QStringLiteral("XML:com.adobe.xmp"), xmpPacket());
        return written(photo, "png");
    }
    // Qt writes a JPEG's texts as comment segments.
    if (suffix == "jpg" || suffix == "jpeg")
        return withXmpSegment(written(photo, "jpeg"));
    // Any other suffix gets an empty array, as the header promises.
    return {};
}

QStringList privateTexts()
{
    return {author, place, takenAt};
}

QByteArray file(const QString &suffix)
{
    if (suffix == "jpg" || suffix == "jpeg")
        return committed(QStringLiteral("exif-rotated.jpg"));
    if (suffix == "gif")
        return committed(QStringLiteral("upright.gif"));
    if (suffix == "tif" || suffix == "tiff")
        return written(turnedBack(redOverBlue()), "tiff", QImageIOHandler::TransformationRotate90);
    if (suffix == "png" || suffix == "webp" || suffix == "bmp")
        return written(redOverBlue(), suffix.toLatin1().constData());
    if (suffix == "heic" || suffix == "heif")
        return heif(heif_compression_HEVC);
    if (suffix == "avif")
        return heif(heif_compression_AV1);
    return {};
}

QByteArray drawingOf(const QString &reference, const QString &attribute)
{
    // The 480 by 800 box is ten times the photo's 48 by 80, so the referenced image fills it at
    // the same shape.
    return QStringLiteral("<?xml version=\"1.0\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
                          " width=\"480\" height=\"800\">"
                          "<image x=\"0\" y=\"0\" width=\"480\" height=\"800\" %1=\"%2\"/></svg>\n")
        .arg(attribute, reference.toHtmlEscaped())
        .toUtf8();
}

bool isRedOverBlue(const QImage &image)
{
    // An image still lying on its side is wider than tall and fails here before any colour is
    // sampled.
    if (image.isNull() || image.height() <= image.width())
        return false;
    // Samples the middle column at a quarter and three quarters of the height; for 48 by 80 that
    // is pixel (24, 20) and (24, 60).
    const QColor top = image.pixelColor(image.width() / 2, image.height() / 4);
    const QColor bottom = image.pixelColor(image.width() / 2, image.height() * 3 / 4);
    // The 200 and 60 bounds leave room for the colour shifts of lossy JPEG and HEIF encoding and
    // of colour-space conversion.
    return top.red() > 200 && top.blue() < 60 && bottom.blue() > 200 && bottom.red() < 60;
}

} // namespace PhotoFixtures
