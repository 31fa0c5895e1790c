#include "net/CommunitySuggestionForm.h"

#include "core/Localized.h"
#include "net/VelkoraAPIService.h"

#include <QPointer>

namespace sz {

namespace {
QString trimmed(const QString& s) { return s.trimmed(); }
} // namespace

CommunitySuggestionForm::CommunitySuggestionForm(QObject* parent) : QObject(parent) {}

QColor CommunitySuggestionForm::appGreen() { return QColor::fromRgbF(0.12f, 0.65f, 0.25f); }
// The platform's orange in the dark appearance.
QColor CommunitySuggestionForm::reportOrange() { return QColor(255, 159, 10); }

void CommunitySuggestionForm::configure(
    const QString& tool, Mode mode, const QString& appName, const QString& path, const QVariant& caution, const QString& description)
{
    setMode(mode);
    setSelectedTool(tool);
    setAppName(appName);
    setPathOrIdentifier(path);
    const QString c = caution.isValid() && !caution.isNull() ? caution.toString() : QString();
    setCautionLevel(!c.isEmpty() ? c : mode == Mode::ReportIssue ? QStringLiteral("caution") : QStringLiteral("safe"));
    setDescriptionText(description);
    setSubmitterInfo(QString());
}

void CommunitySuggestionForm::configure(const ZirezuvReportTarget& t)
{
    configure(suggestion::rawValue(t.tool), t.mode == ZirezuvSuggestionMode::reportIssue ? Mode::ReportIssue : Mode::Suggestion, t.appName,
        t.path, t.caution, t.description);
}

#define SZ_SETTER(name, member, signal)                                                                                                    \
    void CommunitySuggestionForm::name(const QString& v)                                                                                   \
    {                                                                                                                                      \
        if (member == v)                                                                                                                   \
            return;                                                                                                                        \
        member = v;                                                                                                                        \
        emit signal();                                                                                                                     \
        refreshCanSubmit();                                                                                                                \
    }
SZ_SETTER(setSelectedTool, m_selectedTool, selectedToolChanged)
SZ_SETTER(setAppName, m_appName, appNameChanged)
SZ_SETTER(setPathOrIdentifier, m_path, pathOrIdentifierChanged)
SZ_SETTER(setCautionLevel, m_caution, cautionLevelChanged)
SZ_SETTER(setDescriptionText, m_description, descriptionTextChanged)
SZ_SETTER(setSubmitterInfo, m_contact, submitterInfoChanged)
#undef SZ_SETTER

void CommunitySuggestionForm::setMode(Mode m)
{
    if (m_mode == m)
        return;
    m_mode = m;
    emit modeChanged();
}

bool CommunitySuggestionForm::canSubmit() const { return !m_submitting && !trimmed(m_appName).isEmpty() && !trimmed(m_path).isEmpty(); }

void CommunitySuggestionForm::refreshCanSubmit()
{
    const bool now = canSubmit();
    if (now != m_canSubmit) {
        m_canSubmit = now;
        emit canSubmitChanged();
    }
}

void CommunitySuggestionForm::setSubmitting(bool v)
{
    if (m_submitting == v)
        return;
    m_submitting = v;
    emit isSubmittingChanged();
    refreshCanSubmit();
}

void CommunitySuggestionForm::setError(const QString& v)
{
    if (m_error == v)
        return;
    m_error = v;
    emit errorMessageChanged();
}

void CommunitySuggestionForm::submit()
{
    if (m_submitting)
        return;
    const QString name = trimmed(m_appName);
    const QString path = trimmed(m_path);
    if (name.isEmpty() || path.isEmpty()) {
        setError(localized("community_suggestion_validation_error"));
        return;
    }
    setError(QString());
    setSubmitting(true);
    // The values as they stand now; the request runs on the service's executor.
    const QString tool = m_selectedTool;
    const QString caution = m_caution;
    const QString description = trimmed(m_description);
    const QString contact = trimmed(m_contact);
    VelkoraAPIService* service = m_service ? m_service : &VelkoraAPIService::shared();
    service
        ->run([service, tool, name, path, caution, description, contact] {
            return service->submitZirezuvSuggestion(tool, name, path, caution, description, contact);
        })
        .then(this, [this](bool accepted) {
            setSubmitting(false);
            if (accepted) {
                m_success = true;
                emit isSuccessChanged();
            } else {
                setError(localized("community_suggestion_error_notice"));
            }
            emit submitted(accepted);
        });
}

QString CommunitySuggestionForm::titleKey() const
{
    return m_mode == Mode::ReportIssue ? QStringLiteral("community_report_title") : QStringLiteral("community_suggestion_title");
}

QString CommunitySuggestionForm::subtitleKey() const
{
    return m_mode == Mode::ReportIssue ? QStringLiteral("community_report_subtitle") : QStringLiteral("community_suggestion_subtitle");
}

QString CommunitySuggestionForm::submitLabelKey() const
{
    return m_mode == Mode::ReportIssue ? QStringLiteral("community_report_title") : QStringLiteral("community_suggestion_submit");
}

QString CommunitySuggestionForm::descriptionLabelKey() const
{
    return m_mode == Mode::ReportIssue ? QStringLiteral("community_report_desc_label") : QStringLiteral("community_suggestion_desc_label");
}

QString CommunitySuggestionForm::descriptionPlaceholderKey() const
{
    return m_mode == Mode::ReportIssue ? QStringLiteral("community_report_desc_placeholder")
                                       : QStringLiteral("community_suggestion_desc_placeholder");
}

QString CommunitySuggestionForm::symbol() const
{
    return m_mode == Mode::ReportIssue ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("lightbulb.fill");
}

QColor CommunitySuggestionForm::accentColor() const { return m_mode == Mode::ReportIssue ? reportOrange() : appGreen(); }

QColor CommunitySuggestionForm::submitColor() const
{
    return m_mode == Mode::ReportIssue ? QColor::fromRgbF(0.80f, 0.36f, 0.02f) : accentColor();
}

QStringList CommunitySuggestionForm::toolOptions() const
{
    QStringList out;
    for (ZirezuvSuggestionTool t : suggestion::allTools())
        out << suggestion::rawValue(t);
    return out;
}

QStringList CommunitySuggestionForm::cautionOptions() const
{
    return {QStringLiteral("safe"), QStringLiteral("medium"), QStringLiteral("caution"), QStringLiteral("danger")};
}

QString CommunitySuggestionForm::toolTitleKey(const QString& tool) const
{
    const auto t = suggestion::toolFromRawValue(tool);
    return t ? suggestion::titleKey(*t) : tool;
}

QString CommunitySuggestionForm::cautionLabelKey(const QString& caution) const
{
    if (caution == QLatin1String("safe"))
        return QStringLiteral("community_suggestion_caution_safe");
    if (caution == QLatin1String("medium"))
        return QStringLiteral("community_suggestion_caution_medium");
    if (caution == QLatin1String("caution"))
        return QStringLiteral("community_suggestion_caution_high");
    if (caution == QLatin1String("danger"))
        return QStringLiteral("community_suggestion_caution_danger");
    return caution;
}

QColor CommunitySuggestionForm::cautionColor(const QString& caution) const
{
    if (caution == QLatin1String("safe"))
        return appGreen();
    if (caution == QLatin1String("medium"))
        return QColor::fromRgbF(0.95f, 0.60f, 0.10f);
    if (caution == QLatin1String("caution"))
        return QColor::fromRgbF(0.92f, 0.28f, 0.28f);
    if (caution == QLatin1String("danger"))
        return QColor::fromRgbF(0.96f, 0.15f, 0.35f);
    return QColor(Qt::white);
}

} // namespace sz
