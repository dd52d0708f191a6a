#include "cli/cli_args.h"
#include "cli/commands.h"

namespace xhc::cli {

namespace {

int run(const std::vector<std::string>&, std::ostream&)
{
    throw UsageError("not available yet");
}

}  // namespace

const Command wheelCommand{"wheel", "xhc wheel ...", run};

}  // namespace xhc::cli
