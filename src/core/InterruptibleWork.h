#pragma once

namespace sz {

// A part of the program whose work may still be under way when the program ends: a scan, or a
// clean-up that has removed some of its items. At the end the program first asks every such part
// to stop, then runs the main thread's events until none has a report still to come, so that
// what a clean-up removed before it was cut short reaches the history, the metrics and the
// settings through its ordinary path before they are written out.
class InterruptibleWork {
public:
    virtual ~InterruptibleWork() = default;
    // Ends what is under way as soon as it can, without waiting: a scan ends without a result; a
    // removal stops after the item in hand and reports what it removed, on the main thread, as a
    // removal that ran to its end does. Nothing new starts once this was called.
    virtual void interruptWork() = 0;
    // Whether a clean-up's report is still to come (its worker has not handed back its outcome).
    virtual bool hasReportToCome() const = 0;
};

} // namespace sz
