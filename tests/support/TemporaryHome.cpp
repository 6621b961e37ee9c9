#include "support/TemporaryHome.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace test
{

TemporaryHome::TemporaryHome() : previousHome (getHome().getFullPathName())
{
    if (const auto* temporary = std::getenv ("TMPDIR"))
        previousTemporary = temporary;

    auto path = (std::filesystem::temp_directory_path() / "vorda-test-XXXXXX").string();

    if (mkdtemp (path.data()) == nullptr)
        throw std::system_error (errno, std::generic_category(), path);

    // As open as a home's parent is, so that a test that drops to an ordinary user still reaches its folders.
    namespace fs = std::filesystem;
    fs::permissions (path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
                               | fs::perms::others_exec);

    // The program's private scratch folder sits in the system's, which tests running side by side would share: each
    // test has one of its own beside its home.
    folder = juce::File (path);
    const auto home = folder.getChildFile ("home"), scratch = folder.getChildFile ("tmp");
    home.createDirectory();
    scratch.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("TMPDIR", scratch.getFullPathName().toRawUTF8(), 1);

    for (const auto* wayAroundHome : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR" })
        unsetenv (wayAroundHome);
}

TemporaryHome::~TemporaryHome()
{
    setenv ("HOME", previousHome.toRawUTF8(), 1);

    if (previousTemporary)
        setenv ("TMPDIR", previousTemporary->c_str(), 1);
    else
        unsetenv ("TMPDIR");

    folder.deleteRecursively();
}

juce::File getHome()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

} // namespace test
