/*
 * Picks one of two localized lines by whether the running tool's title is empty, and fills in a
 * known title.
 */
#include "core/QueuedToolWaiting.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

namespace sz {

QString queuedToolWaitingSubtitle(const QString& activeTitle)
{
    if (activeTitle.isEmpty())
        return localized("tool_queue_waiting_subtitle");
    return sz::format(localized("tool_queue_waiting_active"), activeTitle);
}

} // namespace sz
