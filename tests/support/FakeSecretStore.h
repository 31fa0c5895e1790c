#pragma once

#include "platform/SecretStore.h"

#include <QList>

#include <mutex>

namespace sz::test {

// A secret store holding items as attribute maps; removal takes every match, or fails as told.
class FakeSecretStore final : public SecretStore {
public:
    Result removeItems(const QMap<QString, QString>& attributes) override
    {
        std::lock_guard g(m_mutex);
        ++calls;
        if (!failure.isEmpty())
            return Result{false, 0, failure};
        Result r;
        r.removed = int(items.removeIf([&](const QMap<QString, QString>& item) {
            for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
                if (item.value(it.key()) != it.value())
                    return false;
            return true;
        }));
        return r;
    }

    QList<QMap<QString, QString>> items;
    QString failure;
    int calls = 0;

private:
    std::mutex m_mutex;
};

} // namespace sz::test
