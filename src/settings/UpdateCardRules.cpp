#include "settings/UpdateCardRules.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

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

} // namespace sz::settings
