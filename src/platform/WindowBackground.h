#pragma once

class QColor;
class QWindow;

namespace WindowBackground {

// Until the scene graph's first frame is on screen, an X window shows what
// lay beneath it: black on a bare display. Once its native window is made,
// the X server is told to fill it with this colour wherever nothing has
// been drawn yet, from the moment it is mapped. Elsewhere than on X this
// does nothing.
void fill(QWindow &window, const QColor &color);

} // namespace WindowBackground
