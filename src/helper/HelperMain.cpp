// sorvana-dazovur-helper: the privileged steps of the application, run by pkexec. Its fixed verbs
// and their arguments are the table of HelperOps (verbs()), which the usage line prints. One
// NUL-separated record per argument on standard output; the maintenance batch prints one status
// line per task instead.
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
        std::fputs(sz::helper::usage().c_str(), stderr);
        return status;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
