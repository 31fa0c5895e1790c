#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QTranslator>
#include <QVariantList>

#include "strings/AppLanguage.h"

namespace sz {

// Lets QML screens look texts up with qsTr("key"): every qsTr goes through `localized`, and a
// change of "appLanguage" re-evaluates every such binding at once.
class KeyTranslator final : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override;
    bool isEmpty() const override { return false; }
};

// Installs the translator on the application and retranslates `engine` whenever the language
// setting changes; Qt's own texts follow the language too.
void installLocalization(QQmlEngine* engine);
// Loads Qt's own translation of its texts for `language` into `translator`; false when none is
// installed (English, or a language Qt has no catalogue for).
bool loadQtTranslation(QTranslator& translator, AppLanguage language);

// Formatting helpers for QML ("Strings.format(qsTr('key'), [n, size])").
class Strings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
public:
    explicit Strings(QObject* parent = nullptr);

    QString language() const;
    Q_INVOKABLE QString text(const QString& key) const;
    // Texts formatted here are shown, so decimals take the interface language's mark.
    Q_INVOKABLE QString format(const QString& format, const QVariantList& args) const;
    // The key of a count's text, by the one rule every count follows ("qsTr(Strings.countKey(key, n))").
    Q_INVOKABLE QString countKey(const QString& key, double count) const;
    Q_INVOKABLE QString countPairKey(double count, const QString& singularKey, const QString& otherKey) const;
    Q_INVOKABLE QString byteCount(double bytes) const;
    // A figure counted in gigabytes with fixed decimals, in the byte counts' words and mark.
    Q_INVOKABLE QString gigabytes(double value, int decimals) const;
    Q_INVOKABLE QString displayName(const QString& code) const;
    Q_INVOKABLE QStringList languageCodes() const;

signals:
    void languageChanged();
};

} // namespace sz
