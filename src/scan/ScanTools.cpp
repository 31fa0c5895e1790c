/*
 * Supplies the standard ScanFeedback: a stateless adapter, built on the first call of standard()
 * and shared from then on, that hands its calls straight to CompletionFeedback::shared().
 */
#include "scan/ScanTools.h"

#include "core/CompletionFeedback.h"

namespace sz::scan {

namespace {
class StandardFeedback final : public ScanFeedback {
public:
    void playCompletionSound() override { CompletionFeedback::shared().playCleanupCompletionSound(); }
    void notifyScanCompletion(const QString& durationText, const QString& sizeText) override
    {
        CompletionFeedback::shared().notifyScanCompletion(durationText, sizeText);
    }
};
} // namespace

ScanFeedback& ScanFeedback::standard()
{
    static StandardFeedback feedback;
    return feedback;
}

} // namespace sz::scan
