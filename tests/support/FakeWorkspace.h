#pragma once

#include "platform/Workspace.h"

#include <QStringList>

namespace sz::test {

// Records the entries and folders it was asked to show.
class FakeWorkspace final : public Workspace {
public:
    void revealInFileManager(const QString& path) override { revealed << path; }
    void openFolder(const QString& folder) override { opened << folder; }
    QStringList revealed;
    QStringList opened;
};

} // namespace sz::test
