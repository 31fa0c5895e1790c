#include "settings/UpdateCardRules.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/AppUpdateManager.h"
#include "settings/ZirezuvUpdateManager.h"

#include <QStringList>

namespace sz::settings {

namespace {
QString fold(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.toCaseFolded().trimmed();
}
} // namespace

bool isUpToDateStatus(const QString& text)
{
    static const QStringList kSentences{
        QStringLiteral("you're up to date!"),
        QStringLiteral("you are using the latest available version."),
        QStringLiteral("voce esta usando a versao mais recente disponivel."),
        QStringLiteral("o app esta atualizado!"),
        QStringLiteral("app esta atualizado!"),
    };
    return kSentences.contains(fold(text));
}

UpdateSubtitle updateSubtitleKind(const QString& m)
{
    if (m.isEmpty())
        return UpdateSubtitle::ReadySubtitle;
    if (isUpToDateStatus(m))
        return UpdateSubtitle::NoneAvailable;
    if (m.contains(QLatin1String("can't be updated if it's running from the location it was downloaded to"))
        || m.contains(QLatin1String("read-only volume")))
        return UpdateSubtitle::QuarantineError;
    if (m.contains(QLatin1String("An error occurred while parsing the update feed")))
        return UpdateSubtitle::FeedError;
    return UpdateSubtitle::Message;
}

QString updateCardSubtitle(const QString& m)
{
    switch (updateSubtitleKind(m)) {
    case UpdateSubtitle::ReadySubtitle: return localized("updates_ready_subtitle");
    case UpdateSubtitle::NoneAvailable: return localized("updates_none_available");
    case UpdateSubtitle::QuarantineError: return localized("updates_quarantine_error");
    case UpdateSubtitle::FeedError: return localized("updates_feed_error");
    case UpdateSubtitle::Message: return m;
    }
    return m;
}

QString updateCardTitle(bool updateAvailable, const QString& availableVersion)
{
    if (updateAvailable)
        return sz::format(localized("updates_available_title"), availableVersion);
    return localized("updates_ready_title");
}

UpdateCardState updateCardState(
    bool isChecking, bool updateAvailable, const QString& availableVersion, const QString& statusMessage, bool checkFailed)
{
    UpdateCardState s;
    s.updateAvailable = updateAvailable;
    // The green check says the program is up to date: never while no check could run or none
    // answered ("Updates haven't been configured yet.").
    const bool unknown = checkFailed && !updateAvailable;
    s.statusOrange = updateAvailable || unknown;
    s.statusSymbol = updateAvailable ? QStringLiteral("arrow.down.circle.fill")
        : unknown                    ? QStringLiteral("exclamationmark.circle.fill")
                                     : QStringLiteral("checkmark.seal.fill");
    s.titleKey = updateAvailable ? QStringLiteral("updates_available_title") : QStringLiteral("updates_ready_title");
    s.titleArgument = updateAvailable ? availableVersion : QString();
    switch (updateSubtitleKind(statusMessage)) {
    case UpdateSubtitle::ReadySubtitle: s.subtitleKey = QStringLiteral("updates_ready_subtitle"); break;
    case UpdateSubtitle::NoneAvailable: s.subtitleKey = QStringLiteral("updates_none_available"); break;
    case UpdateSubtitle::QuarantineError: s.subtitleKey = QStringLiteral("updates_quarantine_error"); break;
    case UpdateSubtitle::FeedError: s.subtitleKey = QStringLiteral("updates_feed_error"); break;
    case UpdateSubtitle::Message: s.subtitleMessage = statusMessage; break;
    }
    s.showsDownload = updateAvailable;
    s.checkBusy = isChecking;
    return s;
}

UpdateCardState updateCardState(const AppUpdateManager* m)
{
    if (!m)
        return updateCardState(false, false, QString(), QString());
    return updateCardState(m->isChecking(), m->updateAvailable(), m->availableVersion(), m->statusMessage(), m->checkFailed());
}

bool frequencyRowTrigger(const QString& frequency) { return frequency != QLatin1String("off"); }

QString frequencyLabelKey(const QString& option)
{
    static const QStringList kFrequencies{
        QStringLiteral("off"), QStringLiteral("daily"), QStringLiteral("weekly"), QStringLiteral("monthly")};
    return kFrequencies.contains(option) ? QStringLiteral("updates_frequency_") + option : option;
}

int checkRowZ(bool anyDropdownOpen) { return anyDropdownOpen ? 0 : 1000; }
int frequencyRowZ(const QString& openDropdown) { return openDropdown == QLatin1String(kUpdatesDropdown) ? 1000 : 0; }
bool updateGroupBorderShown(const QString& openDropdown) { return openDropdown != QLatin1String(kUpdatesDropdown); }

bool startDownloadAndInstall(AppUpdateManager& manager)
{
    if (!manager.canCheckForUpdates())
        return false;
    manager.checkForUpdates();
    return true;
}

QString uninstallNoticeKey(bool running) { return running ? QStringLiteral("self_uninstall_running") : QString(); }

namespace {
// An open dropdown's identifier from QML (null or undefined: none).
QString dropdownId(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }
} // namespace

QVariantMap UpdateCardText::cardState(QObject* manager) const
{
    const UpdateCardState s = updateCardState(qobject_cast<const AppUpdateManager*>(manager));
    return {
        {QStringLiteral("updateAvailable"), s.updateAvailable},
        {QStringLiteral("statusSymbol"), s.statusSymbol},
        {QStringLiteral("statusOrange"), s.statusOrange},
        {QStringLiteral("titleKey"), s.titleKey},
        {QStringLiteral("titleArgument"), s.titleArgument},
        {QStringLiteral("subtitleKey"), s.subtitleKey},
        {QStringLiteral("subtitleMessage"), s.subtitleMessage},
        {QStringLiteral("showsDownload"), s.showsDownload},
        {QStringLiteral("checkBusy"), s.checkBusy},
    };
}

int UpdateCardText::frequencyRowZ(const QVariant& openDropdown) const { return settings::frequencyRowZ(dropdownId(openDropdown)); }
bool UpdateCardText::groupBorderShown(const QVariant& openDropdown) const { return updateGroupBorderShown(dropdownId(openDropdown)); }

bool UpdateCardText::downloadAndInstall(QObject* manager) const
{
    auto* m = qobject_cast<AppUpdateManager*>(manager);
    return m && startDownloadAndInstall(*m);
}

void UpdateCardText::chooseFrequency(QObject* manager, const QString& text) const
{
    if (auto* m = qobject_cast<ZirezuvUpdateManager*>(manager)) {
        m->setFrequencyText(text);
        m->saveFrequency();
    }
}

QString UpdateCardText::uninstallNotice(bool running, const QString& resultText) const
{
    const QString key = uninstallNoticeKey(running);
    return key.isEmpty() ? resultText : localized(key);
}

} // namespace sz::settings
