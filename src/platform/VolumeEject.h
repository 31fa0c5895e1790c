#pragma once

#include <QString>

namespace sz {

// Unmounts a volume and, where its drive allows, powers the drive off or ejects its medium,
// through UDisks2 on the system bus (the same service the desktop's file manager uses). Where
// UDisks2 is not running it falls back to "umount" on the mount point. Blocking: call off the
// main thread.
class VolumeEject {
public:
    struct Result {
        bool ok = false;
        QString error; // a readable reason when not ok
    };
    virtual ~VolumeEject() = default;
    virtual Result unmountAndEject(const QString& mountPoint) = 0;

    static VolumeEject& shared();
    static void setShared(VolumeEject* eject); // nullptr restores the machine's
};

class UDisksVolumeEject final : public VolumeEject {
public:
    Result unmountAndEject(const QString& mountPoint) override;
};

} // namespace sz
