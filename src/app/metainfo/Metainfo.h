#pragma once

#include "strings/AppLanguage.h"

#include <QByteArray>
#include <QString>

namespace sz::metainfo {

// What the AppStream description of the program says beside its texts.
struct Facts {
    QString id;             // the component id, also the desktop entry's name
    QString binary;         // the program's file name on the search path
    QString version;        // the project's version
    QString releaseDate;    // "YYYY-MM-DD"
    QString screenshotsUrl; // where the screenshots lie (https, no trailing "/"); empty: none listed
    QString homepageUrl;    // the program's page (https); empty: none named
};

// The language tag AppStream and software centres match against the user's locale: the one the
// desktop entry gives the language (desktop_entry::localeOf); empty for English.
QString languageTag(AppLanguage language);

// The metainfo document: name, summary, description and screenshot captions from the string
// tables, English as the untagged text and every other language that holds its own text tagged
// with it; categories, content rating, the program it provides and its release.
QByteArray document(const Facts& facts);

} // namespace sz::metainfo
