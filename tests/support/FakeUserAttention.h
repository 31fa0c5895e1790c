#pragma once

#include "platform/UserAttention.h"

#include <atomic>

namespace sz::test {

class FakeUserAttention final : public UserAttention {
public:
    void requestAttention() override { ++m_requests; }
    int requests() const { return m_requests; }

private:
    std::atomic<int> m_requests{0};
};

} // namespace sz::test
