#pragma once

#include "platform/VolumeEject.h"

#include <QStringList>

namespace sz::test {

// Records eject requests and answers them as set.
class FakeVolumeEject final : public VolumeEject {
public:
    Result unmountAndEject(const QString& mountPoint) override
    {
        requests << mountPoint;
        return answer;
    }
    QStringList requests;
    Result answer{true, {}};
};

class ScopedVolumeEject {
public:
    explicit ScopedVolumeEject(VolumeEject& e) { VolumeEject::setShared(&e); }
    ~ScopedVolumeEject() { VolumeEject::setShared(nullptr); }
};

} // namespace sz::test
