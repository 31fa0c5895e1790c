#pragma once

#include <QObject>

#include <memory>

namespace sz {
class MetricsScreenState;
}

namespace sz::devtools {

class SceneRankingBackend;

// The metrics and About scenes of sorvana-shot: counters, unlocked and secret achievements, a
// cleanup history and ranking positions in the in-memory settings, and a metrics state whose
// ranking answers from the fixture.
//   face "viewOnly": not taking part; "waiting": taking part, nothing known yet; "updating": a
//   refresh under way over known positions; "positions": positions known; "empty": nothing
//   recorded, nothing unlocked.
class MetricsSceneFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString face READ face WRITE setFace NOTIFY faceChanged)
    Q_PROPERTY(QObject* screenState READ screenState NOTIFY faceChanged)
public:
    explicit MetricsSceneFixture(QObject* parent = nullptr);
    ~MetricsSceneFixture() override;
    QString face() const { return m_face; }
    void setFace(const QString& face);
    QObject* screenState() const;
    // Shows the celebration of an achievement ("first_flight").
    Q_INVOKABLE void celebrate(const QString& id);
    static void registerType();

signals:
    void faceChanged();

private:
    QString m_face;
    std::unique_ptr<SceneRankingBackend> m_backend;
    std::unique_ptr<MetricsScreenState> m_state;
};

} // namespace sz::devtools
