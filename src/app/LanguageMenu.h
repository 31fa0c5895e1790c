#pragma once

#include <QObject>
#include <QVariantList>
#include <qqmlintegration.h>

namespace sz {

class Defaults;

// The language menu: one entry per interface language in menu order, with its native name and
// a check mark when "appLanguage" holds exactly its code.
class LanguageMenu : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("provided by the application")
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
public:
    explicit LanguageMenu(Defaults& defaults, QObject* parent = nullptr);

    // Each entry: {"code", "name", "checked"}.
    QVariantList entries() const;
    // The scene's menu: stores the code and writes the defaults out.
    Q_INVOKABLE void selectLanguage(const QString& code);
    // The status item's menu: the same, then "AppLanguageDidChange" with no object.
    Q_INVOKABLE void selectLanguageAndAnnounce(const QString& code);

signals:
    void entriesChanged();

private:
    Defaults& m_defaults;
};

} // namespace sz
