#include "support/Hardship.h"

#include "support/TemporaryHome.h"

#include <unistd.h>

namespace test
{

FullDisk::FullDisk (rlim_t bytesPerFile) : previousHandler (std::signal (SIGXFSZ, SIG_IGN))
{
    getrlimit (RLIMIT_FSIZE, &previousLimit);

    const rlimit limit { bytesPerFile, previousLimit.rlim_max };
    setrlimit (RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk()
{
    setrlimit (RLIMIT_FSIZE, &previousLimit);
    std::signal (SIGXFSZ, previousHandler);
}

OrdinaryUser::OrdinaryUser() : wasRoot (geteuid() == 0)
{
    constexpr uid_t nobody = 65534;

    if (wasRoot && (chown (getHome().getFullPathName().toRawUTF8(), nobody, nobody) != 0 || seteuid (nobody) != 0))
        throw std::runtime_error ("Cannot become an ordinary user");
}

OrdinaryUser::~OrdinaryUser()
{
    if (wasRoot && seteuid (0) != 0)
        std::abort();
}

} // namespace test
