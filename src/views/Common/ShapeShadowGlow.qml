import QtQuick
import Qt5Compat.GraphicalEffects

// The glow of a ShapeShadow, filling it; loaded by the shadow only while it shows.
RectangularGlow {
}
