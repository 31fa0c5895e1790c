#pragma once

#include <QString>

namespace sz {

// The account this program runs as, as the system's account records describe it.
class UserAccount {
public:
    virtual ~UserAccount() = default;
    // The login name; $USER when the records name none.
    virtual QString loginName() const = 0;
    // The account's picture file: the one the account service keeps, else ~/.face; empty when
    // there is none. Asks the account service over the system bus: never on the main thread.
    virtual QString pictureFile() const = 0;

    // The machine's, or the one a test installed.
    static const UserAccount& shared();
    static void setShared(const UserAccount* account); // nullptr restores the machine's
};

} // namespace sz
