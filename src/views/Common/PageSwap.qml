import QtQuick

// Shows `delegate` made for the current `key`. When the key changes, a new
// one comes in from the trailing side while the one shown leaves towards
// the leading side (both `travel` points away, fading if `fades`), so both
// halves of the change are seen. A delegate with a `key` property gets the
// key it was made for; one with a `leaving` property is told when it leaves
// and plays its own way out.
Item {
    id: swap

    property var key
    property Component delegate
    // When the delegate varies with the key: a function from the key to it,
    // read as the key changes (a binding of `delegate` may not have run yet).
    property var delegateFor: null
    property real travel: 0
    property bool fades: false
    // Whether each item is sized to the swap, as a Loader sizes its item.
    property bool fills: false
    // The first item is shown in place unless this is set.
    property bool entersAtFirst: false
    // The spring both halves play on: half a second, no overshoot.
    property real spring: 4
    property real damping: 1
    readonly property Item item: current ? current.content : null

    property Item current: null

    signal shown()

    implicitWidth: item ? item.implicitWidth : 0
    implicitHeight: item ? item.height : 0

    Component {
        id: holderComponent

        Item {
            id: holder

            property Item content: null
            // 0 coming in, 1 in place, 2 gone.
            property real progress: 0

            width: swap.width
            height: swap.height
            opacity: swap.fades ? Math.max(0, 1 - Math.abs(1 - progress)) : 1
            transform: Translate { x: swap.travel * (1 - holder.progress) }
            Behavior on progress {
                enabled: swap.travel !== 0 || swap.fades
                SpringAnimation { spring: swap.spring; damping: swap.damping; epsilon: 0.005 }
            }
        }
    }

    function show(animated) {
        const leaving = current;
        if (leaving) {
            if (leaving.content && "leaving" in leaving.content)
                leaving.content.leaving = true;
            leaving.progress = 2;
            leaving.destroy(1500);
        }
        const holder = holderComponent.createObject(swap, {progress: animated ? 0 : 1});
        const component = delegateFor ? delegateFor(key) : delegate;
        if (component) {
            holder.content = component.createObject(holder, {});
            if (holder.content && fills)
                holder.content.anchors.fill = holder;
            if (holder.content && "key" in holder.content)
                holder.content.key = key;
        }
        holder.progress = 1;
        current = holder;
        shown();
    }

    onKeyChanged: if (current) show(true)
    Component.onCompleted: show(entersAtFirst)
}
