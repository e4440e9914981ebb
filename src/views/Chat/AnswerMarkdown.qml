import QtQuick
import Formulo
import Varlo

// An answer's text as the renderer lays it out, at 17 points.
MarkdownLaTeX {
    fontSize: 17
}
