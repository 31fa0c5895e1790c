#pragma once

#include <QString>

#include <string_view>

namespace sz {

// The name of an in-process notice. Its only values are the constants below, one for every
// notice of the program: a NoticeName cannot be made from a string, so a misspelt name (which
// would be posted to nobody, or observed for ever in vain) does not build.
class NoticeName {
public:
    // Every running scan stops. No object.
    static const NoticeName abortScanRequested;
    // A tool's clean-up ended; the object is its CleanupReport.
    static const NoticeName cleanupDidFinish;
    // The stored clean-up records were reset; the history empties itself. No object.
    static const NoticeName cleanupRecordsDidReset;
    // The user answered the privacy consent. No object.
    static const NoticeName privacyConsentDidChange;
    // The interface language changed. No object.
    static const NoticeName appLanguageDidChange;
    // The window shows the storage view; the object is the volume's path.
    static const NoticeName openStorageView;
    // The window shows the About view. No object.
    static const NoticeName openAboutView;
    // The Touch Bar's scan buttons. No object.
    static const NoticeName touchBarAutoScan;
    static const NoticeName touchBarCustomScan;
    // The server's model catalogue was stored. No object.
    static const NoticeName modelCatalogueUpdated;
    // An accepted suggestion becomes a notice; the user info holds the notice's fields.
    static const NoticeName acceptedSuggestionNotice;

    constexpr std::string_view text() const { return m_text; }
    QString toString() const { return QString::fromLatin1(m_text.data(), qsizetype(m_text.size())); }

    friend constexpr bool operator==(NoticeName a, NoticeName b) { return a.m_text == b.m_text; }

private:
    constexpr explicit NoticeName(std::string_view text) : m_text(text) {}
    std::string_view m_text;
};

inline constexpr NoticeName NoticeName::abortScanRequested{"AbortScanRequested"};
inline constexpr NoticeName NoticeName::cleanupDidFinish{"CleanupDidFinish"};
inline constexpr NoticeName NoticeName::cleanupRecordsDidReset{"CleanupRecordsDidReset"};
inline constexpr NoticeName NoticeName::privacyConsentDidChange{"ZirezuvPrivacyConsentDidChange"};
inline constexpr NoticeName NoticeName::appLanguageDidChange{"AppLanguageDidChange"};
inline constexpr NoticeName NoticeName::openStorageView{"OpenStorageView"};
inline constexpr NoticeName NoticeName::openAboutView{"OpenAboutView"};
inline constexpr NoticeName NoticeName::touchBarAutoScan{"ZirezuvTouchBarAutoScan"};
inline constexpr NoticeName NoticeName::touchBarCustomScan{"ZirezuvTouchBarCustomScan"};
inline constexpr NoticeName NoticeName::modelCatalogueUpdated{"MacModelsCatalogUpdated"};
inline constexpr NoticeName NoticeName::acceptedSuggestionNotice{"SzAcceptedSuggestionNotice"};

} // namespace sz
