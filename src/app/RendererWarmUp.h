#pragma once

class QQuickWindow;

// Warms the equation renderer up on its worker once the window's first frame
// is out, so the first answer finds MathJax made and its hot paths compiled
// without the start ever waiting for it.
void warmUpRendererAfterFirstFrame(QQuickWindow &window);
