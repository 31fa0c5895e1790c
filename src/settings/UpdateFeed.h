#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace sz::settings {

// One release of the update feed. The feed is a document of our own:
//
//   <updates>
//     <release>
//       <version>1.4.0</version> <build>140</build>
//       <url>https://…/sorvana-dazovur_1.4.0_amd64.deb</url>
//       <length>123456</length>
//       <sha256>64 hex digits</sha256>
//       <signature>base64 of the Ed25519 signature of the file</signature>
//     </release>
//     …
//   </updates>
// The longest package a release may name: a real one is a few megabytes, and a feed that claims
// gigabytes is refused before a byte is fetched.
inline constexpr qint64 kMaxPackageBytes = 512LL * 1024 * 1024;

struct UpdateRelease {
    QString version;
    QString build;
    QUrl url;
    qint64 length = -1;
    QString sha256;    // lower-case hex
    QString signature; // base64, as given
};

struct UpdateFeedParse {
    QList<UpdateRelease> releases;
    QString error; // empty when the document was read
    bool ok() const { return error.isEmpty(); }
};

// Reads the feed with QXmlStreamReader. A document that is not well-formed, or whose root is not
// "updates", is an error; a release missing its version, address or length is left out, as is a
// release whose address is not https or whose length passes kMaxPackageBytes. Unknown elements are
// skipped.
UpdateFeedParse parseUpdateFeed(const QByteArray& document);

// Compares dot-separated versions by their numeric parts ("1.10" > "1.9"; a missing part is 0),
// then the builds by their numbers when both are known; negative, zero or positive.
int compareVersions(const QString& versionA, const QString& buildA, const QString& versionB, const QString& buildB);

// The newest release that is newer than the running version, if any.
std::optional<UpdateRelease> newestNewerRelease(
    const QList<UpdateRelease>& releases, const QString& currentVersion, const QString& currentBuild);

} // namespace sz::settings
