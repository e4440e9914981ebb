import QtQuick

// The circular close button of content areas: a filled circle with the cross.
CloseButtonBase {
    filled: true
}
