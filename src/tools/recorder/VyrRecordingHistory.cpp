#include "tools/recorder/VyrRecordingHistory.h"

namespace vyr
{

VyrRecordingHistory::VyrRecordingHistory (cmn::SettingsFile& settingsFile) : file (&settingsFile) {}

VyrRecordingHistory::~VyrRecordingHistory()
{
    detach();
}

void VyrRecordingHistory::detach()
{
    if (file != nullptr && isModified())
        save();

    file = nullptr;
}

bool VyrRecordingHistory::load()
{
    const auto xml = file != nullptr ? file->getXmlValue (key) : nullptr;

    if (xml == nullptr)
        return false;

    readFromXml (xml.get());
    return true;
}

bool VyrRecordingHistory::save()
{
    if (file == nullptr)
        return false;

    juce::XmlElement root (key);
    writeToXml (root);
    file->setValue (key, &root);
    file->saveIfNeeded();
    return true;
}

} // namespace vyr
