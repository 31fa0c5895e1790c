#pragma once

#include "platform/Workspace.h"

#include <QStringList>

namespace sz::test {

// Records the entries it was asked to show.
class FakeWorkspace final : public Workspace {
public:
    void revealInFileManager(const QString& path) override { revealed << path; }
    QStringList revealed;
};

} // namespace sz::test
