#pragma once

class QQuickWindow;

// Warms the equation renderer up on its worker once the window's first
// `frames` frames are out, so the first answer finds MathJax made and its
// hot paths compiled without the start ever waiting for it.
void warmUpRendererAfterFrames(QQuickWindow &window, int frames);
