import QtQuick

// A toolbar close button that closes the screen it sits on: the nearest
// enclosing item that offers dismissScreen(), such as a Sheet.
ToolbarXButton {
    id: button

    action: function() {
        for (let item = button.parent; item; item = item.parent) {
            if (typeof item.dismissScreen === "function") {
                item.dismissScreen();
                return;
            }
        }
    }
}
