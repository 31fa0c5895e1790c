/*
 * Nine QObject classes that differ only in name take their whole body from one macro, which is
 * undefined again at the end so that it does not reach the files that include this header. A test
 * calls set(), the value is stored, the revision rises and changed() goes out, in that order, so
 * whoever listens finds the new value already in place. No manager logic runs here: a field that
 * no test has set reads as an invalid QVariant.
 */
#pragma once

#include <QObject>
#include <QVariant>

// Stand-ins for the scene's tool managers: the dashboard finds a manager by its class name and
// reads it by property name, so each fake is a named class whose fields are set as dynamic
// properties; `touch()` sends the one notification the dashboard follows.
namespace fake {

// The body ends in a private section, so the signals: line after it in each class is what opens
// the access again for changed(). setProperty() returns false for a name with no Q_PROPERTY even
// though it stores the value, so its result tells nothing here. An equal value still notifies: two
// calls with the same arguments take the revision from 0 to 2.
#define SZ_FAKE_BODY                                                  \
public:                                                               \
    int revision() const { return m_revision; }                       \
    void set(const char* name, const QVariant& value)                 \
    {                                                                 \
        setProperty(name, value);                                     \
        touch();                                                      \
    }                                                                 \
    void touch()                                                      \
    {                                                                 \
        ++m_revision;                                                 \
        emit changed();                                               \
    }                                                                 \
                                                                      \
private:                                                              \
    int m_revision = 0;

class LipoManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    SZ_FAKE_BODY
signals:
    void changed();
};
class CachesManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    SZ_FAKE_BODY
signals:
    void changed();
};
class TrashDownloadsManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    SZ_FAKE_BODY
signals:
    void changed();
};
class LargeFilesManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    SZ_FAKE_BODY
signals:
    void changed();
};
class OldFilesManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    SZ_FAKE_BODY
signals:
    void changed();
};
class DuplicateFilesManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    SZ_FAKE_BODY
signals:
    void changed();
};
class PrivacyManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    SZ_FAKE_BODY
signals:
    void changed();
};

class NoticesManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    SZ_FAKE_BODY
signals:
    void changed();
};
class AppUpdateManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    SZ_FAKE_BODY
signals:
    void changed();
};

#undef SZ_FAKE_BODY

} // namespace fake
