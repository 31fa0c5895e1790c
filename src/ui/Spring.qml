import QtQuick

// A spring as the look describes it (response in seconds, damping fraction), played as an
// eased animation of about the same length whose overshoot matches the spring's first swing.
NumberAnimation {
    property real response: 0.3
    property real dampingFraction: 0.825

    function overshootOf(zeta) {
        if (zeta >= 1)
            return 0
        const peak = Math.exp(-zeta * Math.PI / Math.sqrt(1 - zeta * zeta))
        return 5.4 * Math.sqrt(peak)
    }

    duration: Math.round(response * 1300)
    easing.type: dampingFraction >= 1 ? Easing.OutCubic : Easing.OutBack
    easing.overshoot: overshootOf(dampingFraction)
}
