/*
 * Tests the crop geometry behind the scan screen: how a photo fills the view finder and how a
 * view-finder rectangle maps to photo pixels. It also covers the largest crop frame, which corner
 * a touch grabs, and how dragging a corner resizes the frame within limits. A photo that encodes
 * each pixel's coordinates in its colour lets a crop be checked by its first pixel alone. The last
 * test drives CropFrame, which keeps the frame and the grabbed corner across drag updates, so the
 * order of dragChanged, dragEnded and updateMaximumFrame calls matters.
 */
#include "support/HostedServiceRecords.h"
#include "views/Scan/CropFrame.h"
#include "views/Scan/CropGeometry.h"

#include <QTest>

#include <limits>

// Registers Corner so it can be a data column type.
Q_DECLARE_METATYPE(CropGeometry::Corner)

namespace tst_CropGeometry {

using namespace CropGeometry;

// A photo whose every pixel tells its own coordinates.
QImage coordinatePhoto(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    // Red and green hold x and y modulo 256, and blue packs their high parts into two nibbles, so
    // coordinates up to 4095 round-trip; pixel (300, 333) is stored as red 44, green 77, blue 17.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
    return photo;
}

QPoint originOf(const QImage &cut)
{
    // Reverses the encoding on the cut's first pixel, giving the photo coordinate where the cut
    // began.
    const QRgb first = cut.pixel(0, 0);
    const int high = qBlue(first);
    return {qRed(first) + (high / 16) * 256, qGreen(first) + (high % 16) * 256};
}

class TestCropGeometry : public QObject
{
    Q_OBJECT

private slots:
    // The scale is photo pixels per view-finder point, the smaller of the width and height ratios,
    // and the offset centres the shown part. For 3000 by 4000 in 300 by 600 the ratios are 10 and
    // 6.67, so 6.67 shows 2000 pixels of width and skips (3000 minus 2000) / 2 = 500 on the left.
    void aspectFill_data()
    {
        QTest::addColumn<QSizeF>("photo");
        QTest::addColumn<QSizeF>("viewFinder");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPointF>("offset");

        // Taller than the view finder shows: the middle 2000 pixels of its width.
        QTest::newRow("3000x4000 in 300x600") << QSizeF(3000, 4000) << QSizeF(300, 600) << 4000.0 / 600
                                              << QPointF(500, 0);
        QTest::newRow("equal aspect ratios") << QSizeF(1200, 1800) << QSizeF(400, 600) << 3.0 << QPointF(0, 0);
        // Ratios 2 and 8: scale 2 shows 1000 by 1000, centred by skipping 1500 of the 4000 rows.
        QTest::newRow("taller photo: shifted down") << QSizeF(1000, 4000) << QSizeF(500, 500) << 2.0
                                                    << QPointF(0, 1500);
    }
    void aspectFill()
    {
        QFETCH(QSizeF, photo);
        QFETCH(QSizeF, viewFinder);
        QFETCH(qreal, scale);
        QFETCH(QPointF, offset);
        const AspectFill fill = CropGeometry::aspectFill(photo, viewFinder);
        QCOMPARE(fill.scale, scale);
        QCOMPARE(fill.offset, offset);
    }

    // A 300 by 400 photo in a 30 by 60 view finder scales by 400 / 60 = 6.67, and the shown part
    // starts 50 pixels in. So the inner rectangle (3, 6, 12, 15) becomes x 50 + 20, y 40, 80 by
    // 100.
    void crop_data()
    {
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<QSizeF>("viewFinder");
        QTest::addColumn<QRectF>("rect");
        // Null: no result.
        QTest::addColumn<QRect>("expected");

        QTest::newRow("whole view finder: what it showed") << QSize(300, 400) << QSizeF(30, 60)
                                                           << QRectF(0, 0, 30, 60) << QRect(50, 0, 200, 400);
        QTest::newRow("inner rectangle") << QSize(300, 400) << QSizeF(30, 60) << QRectF(3, 6, 12, 15)
                                         << QRect(70, 40, 80, 100);
        // The near edges map to 50.67 and 0.67 and the far edges to 57.33 and 7.33; floor and
        // ceiling give 50, 0 and 8 by 8.
        QTest::newRow("fractions round outward") << QSize(300, 400) << QSizeF(30, 60) << QRectF(0.1, 0.1, 1, 1)
                                                 << QRect(50, 0, 8, 8);
        // Maps to x from minus 216.67 to 183.33 and y from 333.33 to 600, then is clipped to the
        // photo and rounded outward to 0, 333, 184 by 67.
        QTest::newRow("beyond the photo: only its part") << QSize(300, 400) << QSizeF(30, 60)
                                                         << QRectF(-40, 50, 60, 40) << QRect(0, 333, 184, 67);
        // No overlap, no area, no view-finder size or no image: each yields no result.
        QTest::newRow("wholly outside") << QSize(300, 400) << QSizeF(30, 60) << QRectF(-200, 0, 10, 10) << QRect();
        QTest::newRow("empty rectangle") << QSize(300, 400) << QSizeF(30, 60) << QRectF(5, 5, 0, 10) << QRect();
        QTest::newRow("view finder without a size") << QSize(300, 400) << QSizeF(0, 0) << QRectF(0, 0, 10, 10)
                                                    << QRect();
        QTest::newRow("no photo") << QSize() << QSizeF(30, 60) << QRectF(0, 0, 10, 10) << QRect();
    }
    void crop()
    {
        QFETCH(QSize, photo);
        QFETCH(QSizeF, viewFinder);
        QFETCH(QRectF, rect);
        QFETCH(QRect, expected);
        const QImage image = photo.isEmpty() ? QImage() : coordinatePhoto(photo.width(), photo.height());
        const std::optional<QImage> cut = CropGeometry::crop(image, rect, viewFinder);
        QCOMPARE(cut.has_value(), !expected.isNull());
        if (!cut)
            return;
        QCOMPARE(cut->size(), expected.size());
        // The cut's first pixel names the photo coordinate it was taken from.
        QCOMPARE(originOf(*cut), expected.topLeft());
    }

    void maximumFrame_data()
    {
        QTest::addColumn<QSizeF>("viewFinder");
        QTest::addColumn<QRectF>("frame");
        // The frame keeps 24 points from the left, right and top, and 64 from the bottom: 600
        // minus 24 minus 512 is 64, as is 400 minus 24 minus 312.
        QTest::newRow("390x600") << QSizeF(390, 600) << QRectF(24, 24, 342, 512);
        QTest::newRow("320x400") << QSizeF(320, 400) << QRectF(24, 24, 272, 312);
    }
    void maximumFrame()
    {
        QFETCH(QSizeF, viewFinder);
        QFETCH(QRectF, frame);
        QCOMPARE(CropGeometry::maximumFrame(viewFinder), frame);
    }

    void nearestCorner_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<Corner>("corner");

        const QRectF square(0, 0, 100, 100);
        // Ties favour top over bottom and left over right, as the centre and edge rows show.
        QTest::newRow("centre of a square: the first corner") << square << QPointF(50, 50) << Corner::topLeft;
        QTest::newRow("tie on the top edge goes left") << square << QPointF(50, 0) << Corner::topLeft;
        QTest::newRow("tie on the right edge goes up") << square << QPointF(100, 50) << Corner::topRight;
        QTest::newRow("tie on the bottom edge goes left") << square << QPointF(50, 100) << Corner::bottomLeft;
        QTest::newRow("near the top right") << square << QPointF(90, 5) << Corner::topRight;
        // A point outside the frame still maps to its nearest corner.
        QTest::newRow("near the bottom right, outside") << QRectF(24, 24, 342, 512) << QPointF(380, 560)
                                                        << Corner::bottomRight;
    }
    void nearestCorner()
    {
        QFETCH(QRectF, rect);
        QFETCH(QPointF, point);
        QFETCH(Corner, corner);
        QCOMPARE(CropGeometry::nearestCorner(rect, point), corner);
    }

    void nearestCornerOfNoNumberIsRecorded()
    {
        // Collects what the code reports to hosted services, read back after the call.
        HostedServiceRecords records;
        const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
        // A NaN coordinate still yields top-left, but it also files one crash report naming the
        // frame and the point.
        QCOMPARE(CropGeometry::nearestCorner(QRectF(0, 0, 10, 10), QPointF(nan, 3)), Corner::topLeft);
        const QList<QJsonObject> recorded = records.crashReporter();
        QCOMPARE(recorded.size(), 1);
        const QJsonObject info = recorded.first().value("userInfo").toObject();
        QCOMPARE(info.value("Message").toString(), QStringLiteral("Corner not found"));
        QVERIFY(info.contains("Frame"));
        QVERIFY(info.contains("Point"));
    }

    void dragged_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<Corner>("corner");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QRectF>("expected");

        // The maximum frame ends at x 366 and y 536; the grabbed corner moves by the delta while
        // the opposite corner stays.
        const QRectF max(24, 24, 342, 512);
        QTest::newRow("top left inward: bottom right stays") << max << Corner::topLeft << QPointF(30, 40)
                                                             << QRectF(54, 64, 312, 472);
        QTest::newRow("bottom right inward: top left stays") << max << Corner::bottomRight << QPointF(-30, -40)
                                                             << QRectF(24, 24, 312, 472);
        // x 54 minus 100 would be minus 46, so the left edge stops at 24, while y moves freely to
        // 59.
        QTest::newRow("top left past the left edge stops at it")
            << QRectF(54, 64, 312, 472) << Corner::topLeft << QPointF(-100, -5) << QRectF(24, 59, 342, 477);
        // x would reach 324, leaving less than the 128 minimum width, so the left edge stops at
        // 366 minus 128 = 238.
        QTest::newRow("top left within 128 of the right edge stops there")
            << max << Corner::topLeft << QPointF(300, 0) << QRectF(238, 24, 128, 512);
        // The corner would land at 150, 110, so both sides are held at 128.
        QTest::newRow("bottom right inward below 128 keeps 128")
            << QRectF(100, 100, 200, 200) << Corner::bottomRight << QPointF(-150, -190) << QRectF(100, 100, 128, 128);
        // The corner would land at 500, 700 and is held to 366, 536.
        QTest::newRow("bottom right past the maximum stops at it")
            << QRectF(100, 100, 200, 200) << Corner::bottomRight << QPointF(200, 400) << QRectF(100, 100, 266, 436);
        QTest::newRow("top right moves the top and right edges")
            << QRectF(100, 100, 200, 200) << Corner::topRight << QPointF(20, -30) << QRectF(100, 70, 220, 230);
        QTest::newRow("bottom left moves the bottom and left edges")
            << QRectF(100, 100, 200, 200) << Corner::bottomLeft << QPointF(-20, 30) << QRectF(80, 100, 220, 230);
    }
    void dragged()
    {
        QFETCH(QRectF, rect);
        QFETCH(Corner, corner);
        QFETCH(QPointF, delta);
        QFETCH(QRectF, expected);
        QCOMPARE(CropGeometry::dragged(rect, QRectF(24, 24, 342, 512), corner, delta), expected);
    }

    void cropFrameFollowsADrag()
    {
        CropFrame frame;
        frame.setViewFinderOrigin(QPointF(0, 100));
        // Sets the frame to the maximum for a 390 by 600 view finder.
        frame.updateMaximumFrame(QSizeF(390, 600));
        QCOMPARE(frame.croppingRect(), QRectF(24, 24, 342, 512));

        // Shorter than the threshold: nothing moves, no corner is held.
        frame.dragChanged(QPointF(366, 636), QPointF(360, 630));
        QCOMPARE(frame.croppingRect(), QRectF(24, 24, 342, 512));
        QVERIFY(!frame.isDragging());

        // Near the bottom right (in scene points, the view finder 100 down).
        frame.dragChanged(QPointF(366, 636), QPointF(346, 616));
        // Subtracting the 100-point origin puts the start at 366, 536, the frame's bottom-right,
        // and the 20-point pull shrinks each side by 20.
        QCOMPARE(frame.corner(), std::optional<Corner>(Corner::bottomRight));
        QCOMPARE(frame.croppingRect(), QRectF(24, 24, 322, 492));
        // Each change moves by what the finger moved since the last one.
        frame.dragChanged(QPointF(366, 636), QPointF(336, 606));
        // Only the 10 points moved since the previous update are applied, not the 30 since the
        // start.
        QCOMPARE(frame.croppingRect(), QRectF(24, 24, 312, 482));
        frame.dragEnded();
        QVERIFY(!frame.isDragging());

        // The same size again keeps the rectangle; a new size resets it.
        frame.updateMaximumFrame(QSizeF(390, 600));
        QCOMPARE(frame.croppingRect(), QRectF(24, 24, 312, 482));
        frame.updateMaximumFrame(QSizeF(300, 500));
        // 300 minus 48 and 500 minus 88 give the new maximum, replacing the dragged rectangle.
        QCOMPARE(frame.croppingRect(), QRectF(24, 24, 252, 412));
    }
};

QTEST_MAIN(TestCropGeometry)

} // namespace tst_CropGeometry

#include "tst_CropGeometry.moc"
