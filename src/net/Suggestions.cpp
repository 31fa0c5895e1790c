// Community suggestions, issue reports and model corrections.
#include "net/VelkoraAPIService.h"

namespace sz {

// Returns what postJSON returns; a failed submission is not kept here for another try.
bool VelkoraAPIService::submitZirezuvSuggestion(const QString& targetTool, const QString& appName, const QString& pathOrIdentifier,
    const QString& cautionLevel, const QString& description, const std::optional<QString>& submitterInfo)
{
    SuggestionPayload p;
    p.targetTool = targetTool;
    p.appName = appName;
    p.pathOrIdentifier = pathOrIdentifier;
    p.cautionLevel = cautionLevel;
    p.description = description;
    // Text made only of spaces counts as no submitter, but other text is passed on untrimmed.
    if (submitterInfo && !submitterInfo->trimmed().isEmpty())
        p.submitterInfo = submitterInfo;
    // The user asked for this one to be sent; without the consent it goes without naming the
    // installation.
    p.installationId = hasCurrentPrivacyConsent() ? installationID() : QString();
    p.appVersion = shortVersionString();
    p.systemVersion = systemVersion();
    return postJSON(QStringLiteral("/v1/zirezuv/suggestions"), p);
}

// A correction travels as an ordinary suggestion with the tool text "model_correction", which is
// not one of the ZirezuvSuggestionTool values.
bool VelkoraAPIService::submitModelCorrection(
    const QString& technicalModel, const QString& commercialName, const QString& notes, const std::optional<QString>& submitterInfo)
{
    const QString trimmedNotes = notes.trimmed();
    // Notes of only spaces take the second form. The first form leaves out the technical model,
    // which the service still receives as the path or identifier.
    const QString description = !trimmedNotes.isEmpty()
        ? QStringLiteral("Sugestão de modelo: ") + commercialName + QStringLiteral("\nObservações: ") + trimmedNotes
        : QStringLiteral("Sugestão de nome comercial para ") + technicalModel + QStringLiteral(": ") + commercialName;
    // The commercial name takes the place of the app name, and the technical model that of the
    // path.
    return submitZirezuvSuggestion(
        QStringLiteral("model_correction"), commercialName, technicalModel, QStringLiteral("safe"), description, submitterInfo);
}

} // namespace sz
