// The program's one file chooser: the desktop's portal where the session bus has one (a stand-in
// portal on a private bus here), else Qt's dialog, which starts in the home folder with nothing
// chosen and leaves nothing in the user's configuration.
#include "platform/FileChooser.h"

#include "support/PrivateBus.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>

using namespace sz;

namespace {

// The portal's file chooser as xdg-desktop-portal serves it: OpenFile answers with the request's
// path at once, and the choice follows as that request's Response.
class StandInPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
public:
    explicit StandInPortal(QDBusConnection bus) : m_bus(std::move(bus)) {}
    QVariantMap options;
    QString title;
    // The Response code and, below it, the choice to send. Both are read when the queued answer
    // goes out, so a test sets them before it calls choose.
    uint code = 0;
    QStringList uris;

public slots:
    // Records what was asked, replies with the request's path and queues the Response. The path is
    // built from the caller's bus name and its handle_token: :1.7 with the token t gives a path
    // ending in request/1_7/t, which the caller can work out beforehand and listen on.
    QDBusObjectPath OpenFile(const QString& parentWindow, const QString& titleText, const QVariantMap& opts, const QDBusMessage& call)
    {
        Q_UNUSED(parentWindow);
        title = titleText;
        options = opts;
        QString sender = call.service();
        sender.remove(0, 1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/')
            + opts.value(QStringLiteral("handle_token")).toString();
        // The answer goes out after the call's reply, as the portal's does once the user chose.
        QMetaObject::invokeMethod(
            this,
            [this, path] {
                QDBusMessage response = QDBusMessage::createSignal(
                    path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
                response << code << QVariantMap{{QStringLiteral("uris"), uris}};
                m_bus.send(response);
            },
            Qt::QueuedConnection);
        return QDBusObjectPath(path);
    }

private:
    // Needed to send the Response by hand: it comes from the request's path and another interface,
    // which a signal of this object would not carry.
    QDBusConnection m_bus;
};

// Runs the event loop until the answer comes or five seconds pass. A cancel and a timeout both
// return nothing, so the caller has to look at answered to tell them apart.
std::optional<QStringList> chooseAndWait(FileChooser& chooser, const FileChooser::Request& request, bool* answered)
{
    std::optional<QStringList> out;
    *answered = false;
    chooser.choose(request, [&](const std::optional<QStringList>& chosen) {
        out = chosen;
        *answered = true;
    });
    sz::test::waitUntil([&] { return *answered; }, 5000);
    return out;
}

TEST(FileChooser, ThePortalIsAskedForFoldersInTheHomeFolderAndItsChoiceComesBack)
{
    sz::test::PrivateBus daemon;
    if (daemon.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon";
    // Two connections to one daemon have separate bus names, so the request and its answer really
    // cross the bus as between two programs.
    QDBusConnection server = QDBusConnection::connectToBus(daemon.address(), QStringLiteral("sz-chooser-portal"));
    QDBusConnection client = QDBusConnection::connectToBus(daemon.address(), QStringLiteral("sz-chooser-client"));
    ASSERT_TRUE(server.isConnected() && client.isConnected());
    StandInPortal portal(server);
    ASSERT_TRUE(server.registerService(QLatin1String(DesktopFileChooser::kService)));
    ASSERT_TRUE(server.registerObject(QLatin1String(DesktopFileChooser::kPath), &portal, QDBusConnection::ExportAllSlots));
    int fallbacks = 0;
    // Counts the uses of the fallback and answers at once, so a wrong turn shows in the count and
    // not as a timeout.
    DesktopFileChooser chooser(client, [&](const FileChooser::Request&, FileChooser::Done done) {
        ++fallbacks;
        done(std::nullopt);
    });

    // The portal answers in file URLs, and the chooser is expected to hand back local paths; the
    // blank in the first has to come through.
    portal.uris = {QUrl::fromLocalFile(QStringLiteral("/srv/a b")).toString(), QUrl::fromLocalFile(QStringLiteral("/srv/c")).toString()};
    FileChooser::Request request;
    request.title = QStringLiteral("Select Folders");
    request.acceptLabel = QStringLiteral("Add");
    request.folders = true;
    request.multiple = true;
    bool answered = false;
    const auto chosen = chooseAndWait(chooser, request, &answered);
    ASSERT_TRUE(answered);
    EXPECT_EQ(chosen, (QStringList{QStringLiteral("/srv/a b"), QStringLiteral("/srv/c")}));
    EXPECT_EQ(fallbacks, 0);
    EXPECT_EQ(portal.title, QStringLiteral("Select Folders"));
    EXPECT_TRUE(portal.options.value(QStringLiteral("directory")).toBool());
    EXPECT_TRUE(portal.options.value(QStringLiteral("multiple")).toBool());
    EXPECT_EQ(portal.options.value(QStringLiteral("accept_label")).toString(), QStringLiteral("Add"));
    // The portal takes the folder as bytes with a closing zero, so a home of /h/me is six bytes
    // here.
    EXPECT_EQ(portal.options.value(QStringLiteral("current_folder")).toByteArray(), QFile::encodeName(QDir::homePath()) + '\0');

    // A cancel answers nothing.
    portal.code = 1;
    // The portal object still holds its two URLs, so the empty result has to come from the code
    // and not from an empty list.
    EXPECT_FALSE(chooseAndWait(chooser, request, &answered).has_value());
    EXPECT_TRUE(answered);
    // Qt keeps a named connection in its own list until it is dropped by name.
    QDBusConnection::disconnectFromBus(QStringLiteral("sz-chooser-portal"));
    QDBusConnection::disconnectFromBus(QStringLiteral("sz-chooser-client"));
}

TEST(FileChooser, WithoutAPortalQtsDialogIsShownInstead)
{
    sz::test::PrivateBus daemon;
    if (daemon.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon";
    // Nothing has registered the portal's service on this fresh bus.
    QDBusConnection client = QDBusConnection::connectToBus(daemon.address(), QStringLiteral("sz-chooser-lonely"));
    ASSERT_TRUE(client.isConnected());
    QList<FileChooser::Request> shown;
    // The request has to reach the fallback with its title, and the fallback's answer has to reach
    // the caller unchanged.
    DesktopFileChooser chooser(client, [&](const FileChooser::Request& r, FileChooser::Done done) {
        shown << r;
        done(QStringList{QStringLiteral("/picked")});
    });
    FileChooser::Request request;
    request.title = QStringLiteral("Files");
    bool answered = false;
    EXPECT_EQ(chooseAndWait(chooser, request, &answered), QStringList{QStringLiteral("/picked")});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, QStringLiteral("Files"));
    QDBusConnection::disconnectFromBus(QStringLiteral("sz-chooser-lonely"));
}

// Fault: Qt's dialog opened in the process's working folder ("/" when started from a menu) and
// wrote ~/.config/QtProject.conf. It opens in the home folder with nothing chosen and writes
// nothing into the configuration folder.
TEST(FileChooser, QtsDialogStartsInTheHomeFolderAndWritesNoConfiguration)
{
    // The check at the end wants no files here, so it holds only if the configuration folder had
    // none at the start.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(config);
    // Two entries for the dialog to show, so that one picked by itself would be noticed below.
    QDir(QDir::homePath()).mkpath(QStringLiteral("Archive"));
    QDir(QDir::homePath()).mkpath(QStringLiteral("Documents"));
    FileChooser::Request request;
    request.title = QStringLiteral("Select Folder");
    request.folders = true;
    bool answered = false;
    std::optional<QStringList> chosen;
    DesktopFileChooser::qtDialog(request, [&](const std::optional<QStringList>& c) {
        chosen = c;
        answered = true;
    });
    QFileDialog* dialog = nullptr;
    // qtDialog is given no way to hand out its dialog, so it is looked for among the visible
    // top-level widgets.
    ASSERT_TRUE(sz::test::waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                dialog = d;
        return dialog != nullptr;
    }));
    EXPECT_EQ(dialog->directory().absolutePath(), QDir::homePath());
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    // Accepting as it opened takes the folder shown, never one of its entries.
    EXPECT_EQ(dialog->selectedFiles(), QStringList{QDir::homePath()});
    dialog->reject();
    ASSERT_TRUE(sz::test::waitUntil([&] { return answered; }));
    EXPECT_FALSE(chosen.has_value());
    sz::test::waitUntil([] { return QApplication::topLevelWidgets().isEmpty(); }, 2000);
    // QFileDialog saves its settings when it is destroyed, so the dialog has to be gone before the
    // folder is looked at; the deferred deletes are sent explicitly for that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(config + QStringLiteral("/QtProject.conf")));
    EXPECT_TRUE(QDir(config).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty())
        << qPrintable(QDir(config).entryList(QDir::Files).join(QLatin1Char(',')));
}

} // namespace

#include "FileChooserTest.moc"
