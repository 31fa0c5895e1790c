#pragma once

#include "platform/FileChooser.h"

#include <QList>

namespace sz::test {

// Answers every request at once with `answer` (nothing: the user cancelled), and keeps the
// requests it was given.
class FakeFileChooser final : public FileChooser {
public:
    void choose(const Request& request, Done done) override
    {
        requests << request;
        done(answer);
    }
    std::optional<QStringList> answer;
    QList<Request> requests;
};

} // namespace sz::test
