#include "platform/NotificationCenter.h"

namespace sz {

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::addObserver(NoticeName name, Observer observer) { return add(name, std::move(observer)); }

NotificationCenter::Token NotificationCenter::addObserverOfAll(Observer observer) { return add(std::nullopt, std::move(observer)); }

NotificationCenter::Token NotificationCenter::add(std::optional<NoticeName> name, Observer observer)
{
    std::lock_guard g(m_mutex);
    const Token t = m_next++;
    m_entries.push_back({t, name, std::make_shared<Observer>(std::move(observer))});
    return t;
}

void NotificationCenter::removeObserver(Token token)
{
    std::lock_guard g(m_mutex);
    std::erase_if(m_entries, [&](const Entry& e) { return e.token == token; });
}

void NotificationCenter::post(NoticeName name, const QVariant& object, const QVariantMap& userInfo)
{
    // Observers run outside the lock so they may post or (un)register themselves.
    std::vector<std::shared_ptr<Observer>> targets;
    {
        std::lock_guard g(m_mutex);
        for (const Entry& e : m_entries)
            if (!e.name || *e.name == name)
                targets.push_back(e.observer);
    }
    const Notification n{name, object, userInfo};
    for (const auto& o : targets)
        (*o)(n);
}

} // namespace sz
