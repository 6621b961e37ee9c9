#include "base/Version.h"

#include "base/Deliverable.h"

namespace cmn
{

Version::Version() : Version ("1.4.0") {}

Version::Version (const juce::String& text)
    : companyName ("Brisko"),
      productName (linkedDeliverable.productName),
      applicationName (productName),
      rightsNotice ("Copyright (c) " + companyName),
      versionText (text)
{
    auto numbers = juce::StringArray::fromTokens (text, ",.", {});
    numbers.removeEmptyStrings();

    major = numbers[0].getIntValue();
    minor = numbers[1].getIntValue();
    build = numbers[2].getIntValue();
}

} // namespace cmn
