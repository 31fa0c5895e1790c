// Runs the Qt Quick tests with user defaults in memory, the icon font loaded and the texts looked
// up as the application does. QML reaches the defaults through `TestDefaults`.
#include "core/Localized.h"
#include "core/Strings.h"
#include "platform/Defaults.h"
#include "ui/Fonts.h"
#include "ui/SvgResourceProvider.h"
#include "ui/ToolIntro.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

namespace {

class TestDefaults : public QObject {
    Q_OBJECT
public:
    explicit TestDefaults(sz::Defaults& d) : m_d(d) {}
    // Empties the defaults and the session set of started intros (call from init()).
    Q_INVOKABLE void clear()
    {
        for (const QString& k : m_d.keys())
            m_d.remove(k);
        sz::ui::toolIntroSessionKeys::clearForTesting();
    }
    Q_INVOKABLE void set(const QString& key, const QVariant& v)
    {
        m_d.setValue(key, v.typeId() == QMetaType::Int ? QVariant(qlonglong(v.toInt())) : v);
    }
    Q_INVOKABLE void remove(const QString& key) { m_d.remove(key); }
    Q_INVOKABLE bool contains(const QString& key) const { return m_d.contains(key); }
    Q_INVOKABLE QVariant value(const QString& key) const { return m_d.value(key); }
    Q_INVOKABLE QString kind(const QString& key) const
    {
        return QString::fromLatin1(QMetaEnum::fromType<sz::Defaults::Kind>().valueToKey(int(m_d.kind(key))));
    }

private:
    sz::Defaults& m_d;
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        sz::Defaults::setStandard(&m_defaults);
        sz::setLocalizationRoot(QString());
        sz::ui::loadFonts();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        sz::installLocalization(engine);
        engine->addImageProvider(QStringLiteral("svg"), new sz::ui::SvgResourceProvider);
        engine->rootContext()->setContextProperty(QStringLiteral("TestDefaults"), &m_helper);
    }

private:
    sz::Defaults m_defaults;
    TestDefaults m_helper{m_defaults};
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(sorvana, Setup)

#include "QmlTestMain.moc"
