#pragma once

namespace sz {

// Asks for the user's attention while the application is in the background: the informational
// kind, which the desktop shows as a highlighted window or task-bar entry until the user looks.
class UserAttention {
public:
    virtual ~UserAttention() = default;
    // Returns at once; does nothing while the application is active.
    virtual void requestAttention() = 0;

    static UserAttention& shared();
    static void setShared(UserAttention* instance); // nullptr restores the desktop's
};

} // namespace sz
