#include "app/LatestVersionChecker.h"

namespace cmn
{

LatestVersionChecker::VersionTriple LatestVersionChecker::VersionTriple::current()
{
    return { 1, 4, 0 };
}
bool LatestVersionChecker::VersionTriple::parse (const juce::String&)
{
    return false;
}
bool LatestVersionChecker::VersionTriple::isNewerThan (const VersionTriple&) const noexcept
{
    return false;
}
juce::String LatestVersionChecker::VersionTriple::toString() const
{
    return {};
}

LatestVersionChecker::LatestVersionChecker (AddressSource source)
    : juce::Thread ("VersionCheker"),
      addressSource (std::move (source))
{
}
LatestVersionChecker::~LatestVersionChecker()
{
    stopThread (20000);
}
void LatestVersionChecker::startCheck() {}
int LatestVersionChecker::getStatusCode() const
{
    const juce::ScopedLock sl (replyLock);
    return statusCode;
}
bool LatestVersionChecker::openDownloadPage() const
{
    return false;
}
void LatestVersionChecker::showUserDialog() {}
juce::String LatestVersionChecker::getPlatformKey()
{
    return "Linux";
}
void LatestVersionChecker::evaluate() {}
void LatestVersionChecker::run() {}
void LatestVersionChecker::readDocument (const juce::String&) {}

void LatestVersionUserDialog::show (LatestVersionChecker&, const juce::String&, const juce::String&) {}
LatestVersionUserDialog::LatestVersionUserDialog (LatestVersionChecker&, const juce::String&, const juce::String&) {}
LatestVersionUserDialog::~LatestVersionUserDialog() = default;
void LatestVersionUserDialog::resized() {}
void LatestVersionUserDialog::paint (juce::Graphics&) {}
void LatestVersionUserDialog::buttonClicked (juce::Button*) {}

} // namespace cmn
