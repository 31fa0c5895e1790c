#pragma once

#include <QObject>
#include <QVariantList>
#include <qqmlintegration.h>

namespace sz {

class Defaults;

// The language menu: one entry per interface language in menu order, with its native name, the
// face that draws that name, and a check mark when "appLanguage" holds exactly its code.
class LanguageMenu : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("provided by the application")
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    // The same entries without their check marks, which never change: a menu built from them
    // keeps its items while a choice is made, and shows the choice through `currentCode`.
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)
    // The stored "appLanguage", or empty when it is unset.
    Q_PROPERTY(QString currentCode READ currentCode NOTIFY entriesChanged)
public:
    explicit LanguageMenu(Defaults& defaults, QObject* parent = nullptr);

    // Each entry: {"code", "name", "fontFamily", "checked"}.
    QVariantList entries() const;
    // Each entry: {"code", "name", "fontFamily"}.
    QVariantList languages() const;
    QString currentCode() const;
    // The scene's menu: stores the code and writes the defaults out.
    Q_INVOKABLE void selectLanguage(const QString& code);
    // The status item's menu: the same, then NoticeName::appLanguageDidChange with no object.
    Q_INVOKABLE void selectLanguageAndAnnounce(const QString& code);

signals:
    void entriesChanged();

private:
    Defaults& m_defaults;
};

} // namespace sz
