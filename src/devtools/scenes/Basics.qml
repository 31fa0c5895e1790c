import QtQuick
import Sorvana.Ui

// Buttons, spinners, the panels and the detail background.
Item {
    width: 720
    height: 420
    ZirezuvDetailBackground { anchors.fill: parent }
    Column {
        x: 24; y: 24
        spacing: 18
        Row {
            spacing: 16
            ModernButton { text: "Scan Again"; font.weight: Font.DemiBold }
            ModernButton { text: "Cancel"; color: Look.alpha(Theme.secondary, 0.5) }
            ModernButton { text: "Disabled"; enabled: false }
            ModernButton { text: "Orange"; color: Theme.orange }
            ModernButton { text: "Full width, no padding"; fullWidth: true }
        }
        Row {
            spacing: 24
            PremiumLoadingSpinner { size: 10; lineWidth: 1.5 }
            PremiumLoadingSpinner { size: 18; lineWidth: 2.7 }
            PremiumLoadingSpinner { size: 40; lineWidth: 5; tint: "white" }
            PremiumLoadingSpinner { size: 18; appVisual: "system" }
            PremiumLoadingSpinner { size: 18.5; appVisual: "system" }
        }
        Row {
            spacing: 24
            PremiumLevel3Background { width: 160; height: 70; cornerRadius: 6 }
            PremiumLevel3Background { width: 160; height: 70; cornerRadius: 0 }
            VisualEffectView { width: 160; height: 70 }
            VisualEffectView { width: 160; height: 70; isDisabled: true }
        }
    }
}
