#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace sz {
class Defaults;
}

namespace sz::trash {

// The text rules of the panel's number fields. An age is a whole number 0 to 9999 (no grouping);
// a limit is a number 0.1 to 999 in the user's locale, shown with one decimal. A text outside
// these is refused (nothing).
std::optional<int> parseAgeText(const QString& text);
std::optional<double> parseLimitText(const QString& text);
QString limitText(double gigabytes);

// The cleaner's settings as the settings panel edits them. Every write is stored at once; the
// ages and the final report are read by the next scan and clean-up, the trash monitor is applied
// at once through the background monitor service. Follows changes made elsewhere.
class TrashDownloadsSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The cleaner's manager owns its settings.")
    Q_PROPERTY(int minimumTrashAgeDays READ minimumTrashAgeDays WRITE setMinimumTrashAgeDays NOTIFY changed)
    Q_PROPERTY(int minimumDownloadsAgeDays READ minimumDownloadsAgeDays WRITE setMinimumDownloadsAgeDays NOTIFY changed)
    Q_PROPERTY(bool trashMonitorEnabled READ trashMonitorEnabled WRITE setTrashMonitorEnabled NOTIFY changed)
    Q_PROPERTY(double trashMonitorLimitGB READ trashMonitorLimitGB WRITE setTrashMonitorLimitGB NOTIFY changed)
    Q_PROPERTY(QString trashMonitorLimitText READ trashMonitorLimitText NOTIFY changed)
    Q_PROPERTY(bool finalReport READ finalReport WRITE setFinalReport NOTIFY changed)
    Q_PROPERTY(bool keepInBackground READ keepInBackground NOTIFY changed)
    Q_PROPERTY(bool monitorSwitchEnabled READ keepInBackground NOTIFY changed)
    Q_PROPERTY(bool limitFieldEnabled READ limitFieldEnabled NOTIFY changed)
    Q_PROPERTY(bool showsBackgroundWarning READ showsBackgroundWarning NOTIFY changed)
public:
    TrashDownloadsSettings(Defaults& defaults, std::function<void()> refreshMonitors, QObject* parent = nullptr);

    // The stored value, or the default while none is stored (the scan reads the ages its own way).
    int minimumTrashAgeDays() const;
    int minimumDownloadsAgeDays() const;
    // Stored as the larger of the value and 0.
    void setMinimumTrashAgeDays(int days);
    void setMinimumDownloadsAgeDays(int days);
    bool trashMonitorEnabled() const;
    // Stores the value, then refreshes the monitors, whatever the value.
    void setTrashMonitorEnabled(bool on);
    double trashMonitorLimitGB() const;
    QString trashMonitorLimitText() const { return limitText(trashMonitorLimitGB()); }
    // Stored as the larger of the value and 0.1; refreshes the monitors while the monitor is on.
    void setTrashMonitorLimitGB(double gigabytes);
    bool finalReport() const;
    void setFinalReport(bool on);
    bool keepInBackground() const;
    bool limitFieldEnabled() const { return trashMonitorEnabled() && keepInBackground(); }
    bool showsBackgroundWarning() const { return !trashMonitorEnabled() || !keepInBackground(); }

    // A field's text as typed; false (and nothing stored) when the text is refused.
    Q_INVOKABLE bool submitTrashAge(const QString& text);
    Q_INVOKABLE bool submitDownloadsAge(const QString& text);
    Q_INVOKABLE bool submitLimit(const QString& text);

signals:
    void changed();

private:
    int age(const char* key) const;
    Defaults& m_defaults;
    std::function<void()> m_refresh;
};

} // namespace sz::trash
