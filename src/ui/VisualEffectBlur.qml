import QtQuick
import Qt5Compat.GraphicalEffects

// What a VisualEffectView draws beneath its tint while it blurs: what its backdrop shows under
// the view (the view's capture of it, given as `source`), blurred.
FastBlur {
    radius: 40
}
