#pragma once

#include "net/SuggestionTypes.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace sz {

class VelkoraAPIService;

// The state and rules of the community suggestion sheet (ZirezuvCommunitySuggestionView.qml):
// its fields, when it may submit, and the editing → sending → done (or back to editing with a
// notice) states. The sheet only lays it out. Lives on the main thread; the submission runs on the
// service's executor.
class CommunitySuggestionForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString selectedTool READ selectedTool WRITE setSelectedTool NOTIFY selectedToolChanged)
    Q_PROPERTY(QString appName READ appName WRITE setAppName NOTIFY appNameChanged)
    Q_PROPERTY(QString pathOrIdentifier READ pathOrIdentifier WRITE setPathOrIdentifier NOTIFY pathOrIdentifierChanged)
    Q_PROPERTY(QString cautionLevel READ cautionLevel WRITE setCautionLevel NOTIFY cautionLevelChanged)
    Q_PROPERTY(QString descriptionText READ descriptionText WRITE setDescriptionText NOTIFY descriptionTextChanged)
    Q_PROPERTY(QString submitterInfo READ submitterInfo WRITE setSubmitterInfo NOTIFY submitterInfoChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)
    Q_PROPERTY(bool isSuccess READ isSuccess NOTIFY isSuccessChanged)
    // Empty while there is no notice.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)

    // What the sheet draws for the mode (text keys go through qsTr in QML).
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY modeChanged)
    Q_PROPERTY(QString subtitleKey READ subtitleKey NOTIFY modeChanged)
    Q_PROPERTY(QString submitLabelKey READ submitLabelKey NOTIFY modeChanged)
    Q_PROPERTY(QString descriptionLabelKey READ descriptionLabelKey NOTIFY modeChanged)
    Q_PROPERTY(QString descriptionPlaceholderKey READ descriptionPlaceholderKey NOTIFY modeChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY modeChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY modeChanged)
    Q_PROPERTY(QColor submitColor READ submitColor NOTIFY modeChanged)
    Q_PROPERTY(QStringList toolOptions READ toolOptions CONSTANT)
    Q_PROPERTY(QStringList cautionOptions READ cautionOptions CONSTANT)
public:
    enum class Mode { Suggestion, ReportIssue };
    Q_ENUM(Mode)

    explicit CommunitySuggestionForm(QObject* parent = nullptr);

    // The six values of the sheet's construction; an empty or undefined caution becomes the
    // mode's default ("safe" for a suggestion, "caution" for a report). The contact starts empty.
    Q_INVOKABLE void configure(
        const QString& tool, Mode mode, const QString& appName, const QString& path, const QVariant& caution, const QString& description);
    void configure(const ZirezuvReportTarget& target);

    Mode mode() const { return m_mode; }
    void setMode(Mode m);
    QString selectedTool() const { return m_selectedTool; }
    void setSelectedTool(const QString& v);
    QString appName() const { return m_appName; }
    void setAppName(const QString& v);
    QString pathOrIdentifier() const { return m_path; }
    void setPathOrIdentifier(const QString& v);
    QString cautionLevel() const { return m_caution; }
    void setCautionLevel(const QString& v);
    QString descriptionText() const { return m_description; }
    void setDescriptionText(const QString& v);
    QString submitterInfo() const { return m_contact; }
    void setSubmitterInfo(const QString& v);
    bool isSubmitting() const { return m_submitting; }
    bool isSuccess() const { return m_success; }
    QString errorMessage() const { return m_error; }
    bool canSubmit() const;

    QString titleKey() const;
    QString subtitleKey() const;
    QString submitLabelKey() const;
    QString descriptionLabelKey() const;
    QString descriptionPlaceholderKey() const;
    QString symbol() const;
    QColor accentColor() const;
    QColor submitColor() const;
    QStringList toolOptions() const;
    QStringList cautionOptions() const;

    Q_INVOKABLE QString toolTitleKey(const QString& tool) const;
    // The label key of a caution level, or the text itself for one of no level.
    Q_INVOKABLE QString cautionLabelKey(const QString& caution) const;
    Q_INVOKABLE QColor cautionColor(const QString& caution) const;

    // Validates, then sends through the shared service (or the one set for tests).
    Q_INVOKABLE void submit();
    void setService(VelkoraAPIService* service) { m_service = service; }

    static QColor appGreen();
    static QColor reportOrange();

signals:
    void modeChanged();
    void selectedToolChanged();
    void appNameChanged();
    void pathOrIdentifierChanged();
    void cautionLevelChanged();
    void descriptionTextChanged();
    void submitterInfoChanged();
    void isSubmittingChanged();
    void isSuccessChanged();
    void errorMessageChanged();
    void canSubmitChanged();
    // After each completed submission, with its result.
    void submitted(bool accepted);

private:
    void setSubmitting(bool v);
    void setError(const QString& v);
    void refreshCanSubmit();

    Mode m_mode = Mode::Suggestion;
    QString m_selectedTool = QStringLiteral("accumulations");
    QString m_appName;
    QString m_path;
    QString m_caution = QStringLiteral("safe");
    QString m_description;
    QString m_contact;
    bool m_submitting = false;
    bool m_success = false;
    QString m_error;
    bool m_canSubmit = false;
    VelkoraAPIService* m_service = nullptr;
};

} // namespace sz
