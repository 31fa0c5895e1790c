// sorvana-dazovur-helper: the privileged steps of the application, run by pkexec. Fixed verbs:
//   cleanup [remove PATH…] [purge-older-than DAYS FOLDER…]… [flush-dns]
//   drop-caches                  maintenance TASK…
//   unit-enable UNIT             unit-disable UNIT                             unit-remove UNIT PATH
//   fsck-verify DEVICE           fsck-repair DEVICE                            smart-read DEVICE
//   install-update FILE SIGNATURE remove-package                                remove-system-models
//   remove-install
// One NUL-separated record per argument on standard output; the maintenance batch prints one
// status line per task instead.
#include "HelperOps.h"

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (const std::string refused = sz::helper::prepareToRun(::geteuid()); !refused.empty()) {
        std::fprintf(stderr, "sorvana-dazovur-helper: %s\n", refused.c_str());
        return 1;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out;
    const int status = sz::helper::runVerb(args, sz::helper::defaultConfig(), out);
    if (status != 0) {
        std::fputs("usage: sorvana-dazovur-helper cleanup [remove PATH…] [purge-older-than DAYS FOLDER…]… [flush-dns]"
                   " | drop-caches | maintenance periodicScripts|flushDNSCache…"
                   " | unit-enable UNIT | unit-disable UNIT | unit-remove UNIT PATH"
                   " | fsck-verify DEVICE | fsck-repair DEVICE | smart-read DEVICE"
                   " | install-update FILE SIGNATURE | remove-package | remove-system-models | remove-install\n", stderr);
        return status;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
