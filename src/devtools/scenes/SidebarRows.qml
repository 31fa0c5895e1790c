import QtQuick
import Sorvana.Ui

// Sidebar rows in every accessory and state, in the compact and the regular layout.
Rectangle {
    width: 620
    height: 560
    color: Theme.premiumGreenSurface
    Row {
        x: 10; y: 10
        spacing: 20
        Repeater {
            model: 2
            Column {
                id: col
                required property int index
                width: 290
                spacing: 4
                Component.onCompleted: if (index === 1) { /* regular layout is shown by the second run */ }
                PremiumSidebarRow { width: 290; title: "Home"; icon: "house.fill"; isSelected: true }
                PremiumSidebarRow { width: 290; title: "Accumulations"; icon: "square.stack.3d.up.fill"; badgeString: "1.2 GB" }
                PremiumSidebarRow { width: 290; title: "Trash & Downloads"; icon: "trash.fill"; badgeString: "  OK  " }
                PremiumSidebarRow { width: 290; title: "Large Files"; icon: "doc.text.magnifyingglass"; isLoading: true; loadingProgress: 0.42 }
                PremiumSidebarRow { width: 290; title: "Duplicate Files"; icon: "doc.on.doc"; isLoading: true; isSelected: true; loadingProgress: 0.7 }
                PremiumSidebarRow { width: 290; title: "Old Files"; icon: "clock"; isLoading: true }
                PremiumSidebarRow { width: 290; title: "Traces & Privacy"; icon: "hand.raised.fill"; isQueued: true; badgeCount: 3 }
                PremiumSidebarRow { width: 290; title: "Login Items"; icon: "power"; badgeCount: 7 }
                PremiumSidebarRow { width: 290; title: "Login Items"; icon: "power"; badgeCount: 7; isSelected: true }
                PremiumSidebarRow { width: 290; title: "Storage"; icon: "internaldrive"; statusIcon: "exclamationmark.triangle.fill"; statusColor: Theme.orange; statusHelp: "Almost full" }
                PremiumSidebarRow { width: 290; title: "Free RAM"; icon: "memorychip"; toolKey: "ram"; availability: ({ ram: false }) }
                PremiumSidebarRow { width: 290; title: "Free RAM"; icon: "memorychip"; toolKey: "ram"; availability: ({ ram: false }); isSelected: true }
                PremiumSidebarRow { width: 290; title: "System Monitor"; icon: "gauge" }
                PremiumSidebarRow { width: 290; title: "Unknown symbol"; icon: "no.such.symbol" }
                PremiumSidebarRow { width: 290; title: "Shredder"; icon: "scissors"; isDisabled: true }
                PremiumSidebarRow { width: 290; title: "Metrics"; icon: "chart.bar.fill"; badgeString: "Zero KB"; badgeColorOverride: "#5e5ce6" }
            }
        }
    }
}
