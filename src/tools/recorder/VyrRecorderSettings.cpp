#include "tools/recorder/VyrRecorderSettings.h"

namespace vyr
{

VyrRecorderSettings::VyrRecorderSettings (cmn::SettingsFile& settingsFile, juce::AudioFormatManager& formats,
                                          const Defaults& defaults)
    : BaseRecorderSettings (formats, defaults),
      file (&settingsFile)
{
}

VyrRecorderSettings::~VyrRecorderSettings()
{
    detach();
}

void VyrRecorderSettings::detach()
{
    if (file != nullptr)
        saveIfModified();

    file = nullptr;
}

bool VyrRecorderSettings::load()
{
    const auto xml = file != nullptr ? file->getXmlValue (key) : nullptr;

    if (xml == nullptr)
        return false;

    readFrom (*xml);
    return true;
}

bool VyrRecorderSettings::save()
{
    if (file == nullptr)
        return false;

    juce::XmlElement root (key);
    writeTo (root);
    file->setValue (key, &root);
    return file->saveIfNeeded();
}

} // namespace vyr
